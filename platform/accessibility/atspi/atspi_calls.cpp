#include "platform/accessibility/atspi/atspi_calls.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>

namespace ondrila {
namespace {

constexpr const char* accessibleInterface = "org.a11y.atspi.Accessible";
constexpr const char* textInterface = "org.a11y.atspi.Text";

// The answer's first argument, entered when it is a variant (a property's value).
std::optional<DBusMessageIter> firstArgument(DBusMessage* answer)
{
    DBusMessageIter arguments;
    if (!answer || !dbus_message_iter_init(answer, &arguments))
        return std::nullopt;
    if (dbus_message_iter_get_arg_type(&arguments) != DBUS_TYPE_VARIANT)
        return arguments;
    DBusMessageIter value;
    dbus_message_iter_recurse(&arguments, &value);
    return value;
}

// The first argument when it is of that D-Bus type.
template<typename Value>
std::optional<Value> basicValue(DBusMessage* answer, int type)
{
    std::optional<DBusMessageIter> argument = firstArgument(answer);
    if (!argument || dbus_message_iter_get_arg_type(&*argument) != type)
        return std::nullopt;
    Value value {};
    dbus_message_iter_get_basic(&*argument, &value);
    return value;
}

} // namespace

void AtspiCalls::MessageUnref::operator()(DBusMessage* message) const
{
    dbus_message_unref(message);
}

AtspiCalls::AtspiCalls(AtspiAccessible* object, int timeoutMs)
    : m_connection(object->parent.app ? object->parent.app->bus : nullptr)
    , m_busName(object->parent.app && object->parent.app->bus_name ? object->parent.app->bus_name : "")
    , m_path(object->parent.path ? object->parent.path : "")
    , m_timeoutMs(timeoutMs)
{
}

AtspiCalls::~AtspiCalls()
{
    for (DBusPendingCall* call : m_calls) {
        if (!call)
            continue;
        dbus_pending_call_cancel(call);
        dbus_pending_call_unref(call);
    }
}

AtspiCalls::Message AtspiCalls::call(const char* interface, const char* method) const
{
    if (!m_connection || m_busName.isEmpty() || m_path.isEmpty())
        return {};
    return Message(dbus_message_new_method_call(m_busName.constData(), m_path.constData(), interface, method));
}

int AtspiCalls::send(const char* interface, const char* method, const std::vector<qint32>& arguments)
{
    const Message message = call(interface, method);
    for (const dbus_int32_t argument : arguments) {
        if (message)
            dbus_message_append_args(message.get(), DBUS_TYPE_INT32, &argument, DBUS_TYPE_INVALID);
    }
    return queue(message);
}

int AtspiCalls::property(const char* name)
{
    const Message message = call(DBUS_INTERFACE_PROPERTIES, "Get");
    if (message)
        dbus_message_append_args(message.get(), DBUS_TYPE_STRING, &textInterface, DBUS_TYPE_STRING, &name,
                                 DBUS_TYPE_INVALID);
    return queue(message);
}

int AtspiCalls::queue(const Message& message)
{
    DBusPendingCall* pending = nullptr;
    if (message && !dbus_connection_send_with_reply(m_connection, message.get(), &pending, m_timeoutMs))
        pending = nullptr;
    m_calls.push_back(pending);
    return int(m_calls.size()) - 1;
}

int AtspiCalls::role()
{
    return send(accessibleInterface, "GetRole", {});
}

int AtspiCalls::selectionCount()
{
    return send(textInterface, "GetNSelections", {});
}

int AtspiCalls::firstSelection()
{
    return send(textInterface, "GetSelection", {0});
}

int AtspiCalls::caretOffset()
{
    return property("CaretOffset");
}

int AtspiCalls::characterCount()
{
    return property("CharacterCount");
}

int AtspiCalls::text(int start, int end)
{
    return send(textInterface, "GetText", {start, end});
}

AtspiCalls::Message AtspiCalls::wait(int call, bool* answered)
{
    if (answered)
        *answered = false;
    if (call < 0 || call >= int(m_calls.size()) || !m_calls[std::size_t(call)])
        return {};
    DBusPendingCall* pending = std::exchange(m_calls[std::size_t(call)], nullptr);
    // Every question goes out before the first answer is awaited.
    dbus_connection_flush(m_connection);
    dbus_pending_call_block(pending);
    Message answer(dbus_pending_call_steal_reply(pending));
    dbus_pending_call_unref(pending);
    const bool none = !answer || dbus_message_is_error(answer.get(), DBUS_ERROR_NO_REPLY);
    if (answered)
        *answered = !none;
    if (none || dbus_message_get_type(answer.get()) != DBUS_MESSAGE_TYPE_METHOD_RETURN) {
        m_timedOut = m_timedOut || (answer && none);
        return {};
    }
    return answer;
}

bool AtspiCalls::answered(int call)
{
    bool answered = false;
    wait(call, &answered);
    return answered;
}

std::optional<quint32> AtspiCalls::unsignedAnswer(int call)
{
    return basicValue<dbus_uint32_t>(wait(call).get(), DBUS_TYPE_UINT32);
}

std::optional<qint32> AtspiCalls::integerAnswer(int call)
{
    return basicValue<dbus_int32_t>(wait(call).get(), DBUS_TYPE_INT32);
}

std::optional<std::pair<qint32, qint32>> AtspiCalls::pairAnswer(int call)
{
    const Message answer = wait(call);
    dbus_int32_t first = 0;
    dbus_int32_t second = 0;
    if (!answer
        || !dbus_message_get_args(answer.get(), nullptr, DBUS_TYPE_INT32, &first, DBUS_TYPE_INT32, &second,
                                  DBUS_TYPE_INVALID))
        return std::nullopt;
    return std::pair {qint32(first), qint32(second)};
}

std::optional<QString> AtspiCalls::textAnswer(int call)
{
    const Message answer = wait(call);
    const char* text = nullptr;
    if (!answer || !dbus_message_get_args(answer.get(), nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID))
        return std::nullopt;
    return QString::fromUtf8(text);
}

} // namespace ondrila
