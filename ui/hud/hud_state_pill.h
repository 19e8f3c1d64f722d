#pragma once

#include "ui/hud/shimmer.h"

#include <QVariantAnimation>
#include <QWidget>

#include <optional>

namespace ondrila {

// A one-line status of a voice session: an icon and a word for listening, transcribing or
// thinking, or a check mark with a given text when done, optionally followed by a short detail
// in quotation marks. Not interactive; assistive technologies read it as one element.
class HUDStatePill : public QWidget {
    Q_OBJECT

public:
    enum class Kind { done, listening, transcribing, thinking };

    struct Data {
        Kind kind = Kind::done;
        QString text; // done: shown after the check mark as it stands
        std::optional<QString> detail; // absent: nothing after the status
    };

    static constexpr int spacing = 8;
    static constexpr int detailMaxWidth = 220;

    explicit HUDStatePill(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    // The status word ("Listening" …) or, when done, the given text.
    QString statusText() const;
    // The detail in quotation marks, or empty when absent.
    QString quotedDetail() const;
    // Whether the status word shimmers now.
    bool isShimmering() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool reduceMotion() const;
    void updateEffects();
    QFont rowFont() const;
    QString symbolName() const;
    QColor symbolColor() const;

    Data m_data;
    Shimmer m_shimmer;
    QVariantAnimation m_symbolEffect; // seconds into the listening icon's effect
};

} // namespace ondrila
