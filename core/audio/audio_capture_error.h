#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace ondrila {

// Why a recording couldn't start. It carries no text for the user: callers word each case.
class AudioCaptureError : public std::exception {
public:
    enum class Case {
        engine, // the input failed to start; `description()` says why
        permissionDenied,
        noInputDevice,
        unsupportedFormat,
    };

    static AudioCaptureError engine(const QString& description)
    {
        return AudioCaptureError(Case::engine, description);
    }
    static AudioCaptureError permissionDenied() { return AudioCaptureError(Case::permissionDenied); }
    static AudioCaptureError noInputDevice() { return AudioCaptureError(Case::noInputDevice); }
    static AudioCaptureError unsupportedFormat() { return AudioCaptureError(Case::unsupportedFormat); }

    Case errorCase() const { return m_case; }
    // The platform's description for `engine`, a short fixed one otherwise; for the log.
    QString description() const;
    const char* what() const noexcept override { return m_what.constData(); }

    bool operator==(const AudioCaptureError& other) const
    {
        return m_case == other.m_case && m_engineDescription == other.m_engineDescription;
    }

private:
    explicit AudioCaptureError(Case errorCase, QString engineDescription = {});

    Case m_case;
    QString m_engineDescription;
    QByteArray m_what;
};

} // namespace ondrila
