#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace ondrila {

// A small glass capsule floating above the HUD with a hint: a text and, after it, key caps
// joined by "+". A warning bubble draws its text amber. It never takes clicks and is read as
// one element.
class HUDBubble : public QWidget {
    Q_OBJECT

public:
    struct Data {
        bool isWarning = false;
        QString text;
        QStringList keys;

        friend bool operator==(const Data&, const Data&) = default;
    };

    // The room around the capsule for its shadow.
    static constexpr int shadowMargin = 8;

    explicit HUDBubble(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);
    // The glass capsule within the widget.
    QRectF capsuleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildKeys();
    void applyColors();

    Data m_data;
    QHBoxLayout* m_row;
    QLabel* m_text;
    QWidget* m_keys;
};

} // namespace ondrila
