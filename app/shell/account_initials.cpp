#include "app/shell/account_initials.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace ondrila {

namespace {

QString firstGrapheme(const QString& piece)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, piece);
    const qsizetype end = finder.toNextBoundary();
    return piece.left(end > 0 ? end : piece.size());
}

} // namespace

QString accountInitials(const QString& label)
{
    static const QRegularExpression separators(QStringLiteral("[ @.]"));
    const QStringList pieces = label.split(separators, Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, pieces.size()); ++i)
        initials += firstGrapheme(pieces[i]);
    return initials.toUpper();
}

} // namespace ondrila
