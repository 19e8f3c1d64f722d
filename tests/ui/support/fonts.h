#pragma once

#include <QFont>
#include <QStringList>

namespace ondrila::test {

// The sans-serif fonts of users' desktops that text is tested in, by family.
inline QStringList sansSerifFonts()
{
    return QString::fromUtf8(ONDRILA_TEST_FONTS).split(u',');
}

inline QFont fontOf(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace ondrila::test
