#pragma once

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace ondrila {

// A titled group of settings rows: an optional heading, a card stacking the rows with a hairline
// between each row and the next (none under the last row shown), and an optional footnote that
// wraps and is never cut. A missing heading or footnote takes no space. Texts are plain text.
class SettingsSection : public QWidget {
    Q_OBJECT

public:
    struct Data {
        std::optional<QString> title;
        std::optional<QString> footer;
    };

    static constexpr int spacing = 12; // between heading, card and footnote
    static constexpr int pageSpacing = 36; // between the sections of a settings page, as its title above
    static constexpr qreal cornerRadius = 12;
    static constexpr int dividerInset = 16; // on each side
    static constexpr int footerPadding = 4; // on each side

    // The section takes ownership of the rows, in order.
    SettingsSection(Data data, std::vector<QWidget*> rows, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);
    // Replaces the rows; rows not among the new ones are deleted.
    void setRows(std::vector<QWidget*> rows);
    const std::vector<QWidget*>& rows() const { return m_rows; }

    // Where the dividers shown are drawn, in the section's coordinates, top to bottom.
    std::vector<QRect> dividerRects() const;

    QLabel* titleLabel() const { return m_title; }
    QLabel* footerLabel() const { return m_footer; }
    QWidget* card() const { return m_card; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateDividers();

    Data m_data;
    std::vector<QWidget*> m_rows;
    std::vector<QWidget*> m_dividers; // m_dividers[i] follows m_rows[i]
    QLabel* m_title;
    QWidget* m_card;
    QVBoxLayout* m_cardLayout;
    QLabel* m_footer;
};

} // namespace ondrila
