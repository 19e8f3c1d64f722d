#pragma once

#include "ui/design/dynamic_color.h"

#include <QTextOption>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QTextLayout;

namespace ondrila {

class Eyebrow;

// The title text of a DisplayTitle: one paragraph set in its own layout, so that lines sit closer
// than the font's default, with the tail after the lead in the tertiary foreground style.
class DisplayTitleText : public QWidget {
    Q_OBJECT

public:
    explicit DisplayTitleText(QWidget* parent = nullptr);
    ~DisplayTitleText() override;

    // The text and how many of its first characters are the lead (the rest is faded).
    void setTitle(const QString& text, qsizetype leadLength, qreal size);
    QString text() const { return m_text; }
    QFont titleFont() const;
    // The lines the text takes at the given width.
    int lineCount(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The text broken into lines at a width, and the height they take.
    struct Laid {
        qreal width = 0;
        QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
        std::unique_ptr<QTextLayout> layout;
        qreal height = 0;
    };

    // Breaks the text into lines at the width and places them. A word wider than the width
    // breaks where it must, so nothing is cut off. Layouts ask for the same few widths over and
    // over, and every paint needs one: the last few are kept until the text, font or palette changes.
    const Laid& laidOut(qreal width, QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere) const;
    void forgetLayouts();

    QString m_text;
    qsizetype m_leadLength = 0;
    qreal m_size = 0;
    mutable std::vector<Laid> m_laid; // the most recent last
};

// The large page title of full-page screens: a lead in the primary colour and an optional tail,
// faded, flowing on as one paragraph, with an optional eyebrow above. Read as a heading.
class DisplayTitle : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString lead;
        std::optional<QString> tail; // after one space, in the tertiary foreground style
        std::optional<QString> eyebrow; // an Eyebrow above the title; an empty text still draws one
        DynamicColor eyebrowTint;
        qreal size = 40; // the title font's size
    };

    static constexpr int eyebrowSpacing = 16;

    // Tighter letters and closer lines, in proportion to the size.
    static qreal tracking(qreal size) { return size * -0.025; }
    static qreal lineSpacing(qreal size) { return size * -0.08; }
    // The lead alone, or the lead, one space and the tail.
    static QString titleText(const QString& lead, const std::optional<QString>& tail);

    explicit DisplayTitle(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    // Absent when the data has no eyebrow.
    Eyebrow* eyebrow() const { return m_eyebrow; }
    DisplayTitleText* title() const { return m_title; }

private:
    Data m_data;
    Eyebrow* m_eyebrow = nullptr;
    DisplayTitleText* m_title;
};

} // namespace ondrila
