#include <QTest>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/x11/x11_display.h"

namespace ondrila {
namespace {

// An X server that lets one client connect (its setup reply is that of a small real screen)
// and goes away at the client's first request: Xlib is then still inside XOpenDisplay, waiting
// for its first reply, so the connection has no lost-connection handling of the program's yet.
class ServerGoneAtTheFirstRequest {
public:
    ServerGoneAtTheFirstRequest()
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // xcb looks for display :N on the abstract socket "/tmp/.X11-unix/XN" first.
        for (int number = 7000 + ::getpid() % 2000; number < 9999 && m_name.empty(); ++number) {
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, path.data(), path.size());
            const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0)
                m_name = ":" + std::to_string(number);
        }
        ::listen(m_socket, 1);
        m_thread = std::thread([this] { serveOne(); });
        m_thread.detach(); // the process ends inside the test
    }

    QByteArray name() const { return QByteArray::fromStdString(m_name); }

private:
    void serveOne()
    {
        const int client = ::accept(m_socket, nullptr, nullptr);
        std::array<unsigned char, 512> request {};
        if (::read(client, request.data(), request.size()) < 12) // the client's byte order, version, authorisation
            return;
        const std::string reply = setupReply();
        if (::write(client, reply.data(), reply.size()) != ssize_t(reply.size()))
            return;
        (void)::read(client, request.data(), request.size()); // the first request
        ::close(client);
    }

    // Little-endian, as the client asked: a 640×480 screen of depth 24 with one TrueColor visual.
    static std::string setupReply()
    {
        const auto put = [](std::string& out, unsigned value, int bytes) {
            for (int i = 0; i < bytes; ++i) // bytes past the value's four are padding
                out.push_back(char(i < 4 ? (value >> (8 * i)) & 0xff : 0));
        };
        std::string body;
        put(body, 1, 4); put(body, 0x00200000, 4); put(body, 0x001fffff, 4); put(body, 256, 4); // release, ids, motion
        put(body, 4, 2); put(body, 65535, 2); put(body, 1, 1); put(body, 1, 1); // vendor, request size, screens, formats
        put(body, 0, 2); put(body, 32, 1); put(body, 32, 1); put(body, 8, 1); put(body, 255, 1); put(body, 0, 4);
        body += "stub";
        put(body, 24, 1); put(body, 32, 1); put(body, 32, 1); put(body, 0, 5); // pixmap format
        put(body, 0x100, 4); put(body, 0x20, 4); put(body, 0xffffff, 4); put(body, 0, 4); put(body, 0, 4);
        put(body, 640, 2); put(body, 480, 2); put(body, 170, 2); put(body, 127, 2); put(body, 1, 2); put(body, 1, 2);
        put(body, 0x21, 4); put(body, 0, 2); put(body, 24, 1); put(body, 1, 1); // root visual, depth, one depth
        put(body, 24, 1); put(body, 0, 1); put(body, 1, 2); put(body, 0, 4); // depth 24 with one visual
        put(body, 0x21, 4); put(body, 4, 1); put(body, 8, 1); put(body, 256, 2); // TrueColor, 8 bits a channel
        put(body, 0xff0000, 4); put(body, 0xff00, 4); put(body, 0xff, 4); put(body, 0, 4);
        std::string reply;
        put(reply, 1, 1); put(reply, 0, 1); put(reply, 11, 2); put(reply, 0, 2); // success, version 11.0
        put(reply, unsigned(body.size() / 4), 2);
        return reply + body;
    }

    int m_socket = -1;
    std::string m_name;
    std::thread m_thread;
};

// Says on which thread the process ended, from the first handler exit() runs.
void reportTheEndingThread()
{
    std::atexit([] {
        std::fputs(::gettid() == ::getpid() ? "ended on the main thread\n" : "ended on another thread\n", stderr);
    });
}

// Fault mended: Xlib ended the process from a thread inside XOpenDisplay when the server went
// away, so the program's shutdown ran there beside the main thread.
TEST(X11DisplayTest, AServerGoneWhileAConnectionOpensEndsTheProcessFromTheMainThreadOnly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool onAnotherThread : {false, true}) {
        SCOPED_TRACE(onAnotherThread ? "opened on another thread" : "opened on the main thread");
        EXPECT_EXIT(
            {
                reportTheEndingThread();
                ServerGoneAtTheFirstRequest server;
                if (onAnotherThread)
                    std::thread([name = server.name()] { openX11Display(name); }).detach();
                else
                    openX11Display(server.name());
                QTest::qWait(20000); // the main thread's event loop
                std::fputs("still running\n", stderr);
                std::_Exit(2);
            },
            testing::ExitedWithCode(1), "ended on the main thread");
    }
}

} // namespace
} // namespace ondrila
