#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace ondrila {

class SymbolButton;

// The search field of the Settings sidebar: a magnifying glass, a plain text field with the
// placeholder "Search", and while it holds text a "Clear" button. It sits on a filled capsule
// that is outlined while the field has focus. Nothing focuses it by itself.
class SearchField : public QWidget {
    Q_OBJECT

public:
    static constexpr int height = 34;
    static constexpr int sideInset = 12;
    static constexpr int spacing = 8;

    explicit SearchField(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return m_edit; }
    SymbolButton* clearButton() const { return m_clear; }

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshIcon();

    QLabel* m_icon;
    QLineEdit* m_edit;
    SymbolButton* m_clear;
};

} // namespace ondrila
