#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace ondrila {

// One round tile of the symbol picker; the selected one takes the Edit colours.
class SymbolPickerTile : public QAbstractButton {
    Q_OBJECT

public:
    SymbolPickerTile(QString symbol, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QString m_symbol;
    bool m_selected = false;
};

// A grid of round symbol tiles, ten to a row, that sits at the left edge of the width it is
// given. The tile whose name equals the selection is highlighted; a click selects its tile (also
// the selected one) and reports the name. The caller may hand a new selection back with
// setSelection, which reports nothing. Assistive technologies see a group named "Icon" of
// buttons named by their symbols.
class SymbolPicker : public QWidget {
    Q_OBJECT

public:
    static constexpr int columns = 10;
    static constexpr int tileSize = 34;
    static constexpr int gap = 4;
    static constexpr int symbolSize = 14;

    SymbolPicker(QStringList symbols, QString selection, std::function<void(const QString&)> onSelect,
                 QWidget* parent = nullptr);

    // The group's accessible name, "Icon".
    static QString accessibleTitle();
    // The name a tile is read by: the symbol with its dots read as spaces.
    static QString spokenName(QString symbol);
    // The size of the grid for a number of symbols: always ten columns wide.
    static QSize gridSize(int count);

    const QString& selection() const { return m_selection; }
    void setSelection(QString selection);
    const std::vector<SymbolPickerTile*>& tiles() const { return m_tiles; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void choose(const QString& symbol);

    QString m_selection;
    std::function<void(const QString&)> m_onSelect;
    std::vector<SymbolPickerTile*> m_tiles;
};

} // namespace ondrila
