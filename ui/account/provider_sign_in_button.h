#pragma once

#include "ui/account/provider_button_style.h"
#include "ui/design/animated_value.h"
#include "ui/hud/chip_spinner.h"

#include <QAbstractButton>
#include <QIcon>

#include <functional>

namespace ondrila {

// The full-width capsule that starts a provider's browser sign-in: the title centred on the
// whole width, the provider's mark (or, while loading, a turning spinner) pinned to the leading
// edge. It never disables itself: the caller does, and a click on an enabled button always runs
// `action`, loading or not. Screen readers read the title, and "Waiting for your browser" while
// it loads; mark and spinner are not read.
class ProviderSignInButton : public QAbstractButton {
    Q_OBJECT

public:
    using Style = ProviderButtonKind;

    struct Data {
        QString title; // shown as it stands
        Style style = Style::apple;
        QIcon logo;
        bool tintsLogo = false; // a one-colour symbol drawn in the text colour
        bool isLoading = false;
    };

    static constexpr int capsuleHeight = 44;
    // Below the capsule, for its shadow: the widget is this much taller than the capsule.
    static constexpr int shadowRoom = 3;
    static constexpr int horizontalPadding = 18;
    static constexpr int markBox = 18; // holds the logo or the spinner
    static constexpr int spinnerSize = 16;
    static constexpr int appleLogoWidth = 16;
    static constexpr int googleLogoWidth = 18;

    ProviderSignInButton(Data data, std::function<void()> action, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    ProviderButtonLook look() const;
    // Where the logo or spinner sits, and where the title is centred: the whole width inside
    // the padding, whatever the mark.
    QRect markRect() const;
    QRect titleRect() const;
    QRect capsuleRect() const { return QRect(0, 0, width(), capsuleHeight); }
    bool spinnerTurning() const { return m_spinner.isRunning(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QFont titleFont() const;
    void followPressed();

    Data m_data;
    bool m_wasDown = false;
    AnimatedValue m_press;
    ChipSpinner m_spinner;
};

} // namespace ondrila
