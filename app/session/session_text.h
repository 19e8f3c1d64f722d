#pragma once

#include "app/input/focus_snapshot.h"
#include "app/input/insertion.h"
#include "app/input/text_io.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace ondrila {

// The text service, as a session uses it.
class SessionText {
public:
    virtual ~SessionText() = default;
    virtual QCoro::Task<std::optional<FocusSnapshot>> snapshot() = 0;
    virtual QCoro::Task<InsertOutcome> insert(QString text, FocusSnapshot target) = 0;
    virtual QCoro::Task<InsertOutcome> write(QString text, FocusSnapshot target, std::optional<TextRange> range,
                                             QString original) = 0;
    virtual QCoro::Task<std::optional<Insertion>> undo(Insertion insertion, QString restoring) = 0;
};

class TextIOSessionText final : public SessionText {
public:
    explicit TextIOSessionText(TextIO& textIO)
        : m_textIO(textIO)
    {
    }

    QCoro::Task<std::optional<FocusSnapshot>> snapshot() override { return m_textIO.snapshot(); }
    QCoro::Task<InsertOutcome> insert(QString text, FocusSnapshot target) override
    {
        return m_textIO.insert(std::move(text), std::move(target));
    }
    QCoro::Task<InsertOutcome> write(QString text, FocusSnapshot target, std::optional<TextRange> range,
                                     QString original) override
    {
        return m_textIO.write(std::move(text), std::move(target), std::move(range), std::move(original));
    }
    QCoro::Task<std::optional<Insertion>> undo(Insertion insertion, QString restoring) override
    {
        return m_textIO.undo(std::move(insertion), std::move(restoring));
    }

private:
    TextIO& m_textIO;
};

} // namespace ondrila
