#pragma once

#include <QPushButton>

namespace ondrila {

// A borderless text button in the secondary foreground of the palette it inherits, with an
// optional symbol before its title ("Cancel", "Back"). The title is plain text ("&" is no
// mnemonic) and its accessible name.
class PlainButton : public QPushButton {
    Q_OBJECT

public:
    explicit PlainButton(const QString& title, QString symbol = {}, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();

    QString m_symbol;
};

} // namespace ondrila
