#include "core/audio/audio_capture_error.h"

namespace ondrila {

AudioCaptureError::AudioCaptureError(Case errorCase, QString engineDescription)
    : m_case(errorCase)
    , m_engineDescription(std::move(engineDescription))
    , m_what(description().toUtf8())
{
}

QString AudioCaptureError::description() const
{
    switch (m_case) {
    case Case::engine:
        return m_engineDescription;
    case Case::permissionDenied:
        return QStringLiteral("permission denied");
    case Case::noInputDevice:
        return QStringLiteral("no input device");
    case Case::unsupportedFormat:
        return QStringLiteral("unsupported format");
    }
    return {};
}

} // namespace ondrila
