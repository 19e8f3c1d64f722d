#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;

namespace ondrila {

// The sidebar's foot: the account button (avatar and name), the help link and the settings
// button.
class AccountRow : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString accountLabel;
        QImage avatar; // the initials show while it is null
    };
    struct Callbacks {
        std::function<void()> openAccount;
        std::function<void()> openHelp;
        std::function<void()> openSettings;
    };

    static constexpr int spacing = 4;
    static constexpr int avatarSize = 32;
    static constexpr int iconFrame = 36;
    static constexpr int iconSize = 17;

    AccountRow(Data data, Callbacks callbacks, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    QAbstractButton* accountButton() const { return m_account; }
    QAbstractButton* helpButton() const { return m_help; }
    QAbstractButton* settingsButton() const { return m_settings; }

private:
    Data m_data;
    QAbstractButton* m_account;
    QAbstractButton* m_help;
    QAbstractButton* m_settings;
};

// A button of the account row whose hit area is a capsule and that knows when the pointer is
// over it.
class CapsuleHoverButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CapsuleHoverButton(QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }

protected:
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Fills the capsule with the hover colour while hovered.
    void paintHover(QPainter& painter) const;

private:
    bool m_hovered = false;
};

// The account button: the round avatar, or the initials on a grey disc, then the label on one
// line, cut in the middle when long.
class AccountButton : public CapsuleHoverButton {
    Q_OBJECT

public:
    static constexpr int inset = 4;
    static constexpr int spacing = 8;

    explicit AccountButton(AccountRow::Data data, QWidget* parent = nullptr);

    void setData(AccountRow::Data data);
    QString initials() const { return m_initials; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    AccountRow::Data m_data;
    QString m_initials;
};

// A round icon button of the account row, brighter and filled while the pointer is over it.
class AccountRowIconButton : public CapsuleHoverButton {
    Q_OBJECT

public:
    explicit AccountRowIconButton(QString symbol, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
};

} // namespace ondrila
