#include "app/account/insert_demo_texts.h"

namespace ondrila {

QString InsertDemoTexts::spokenSentence()
{
    return QStringLiteral("um so the launch is uh moving to Friday, no wait, Thursday. can you let the team know");
}

QString InsertDemoTexts::insertedSentence()
{
    return QStringLiteral("The launch is moving to Thursday. Can you let the team know?");
}

QString InsertDemoTexts::app()
{
    return QStringLiteral("Mail");
}

QString InsertDemoTexts::appSymbol()
{
    return QStringLiteral("envelope.fill");
}

QString InsertDemoTexts::recipientLabel()
{
    return QStringLiteral("To:");
}

QString InsertDemoTexts::recipient()
{
    return QStringLiteral("Dorvan Vantrell");
}

QString InsertDemoTexts::greeting()
{
    return QStringLiteral("Hi Dorvan,");
}

QString InsertDemoTexts::caret(bool visible)
{
    return visible ? QStringLiteral("\u258F") : QStringLiteral(" ");
}

QString InsertDemoTexts::heardLine(const QString& heard)
{
    return heard.isEmpty() ? QStringLiteral(" ") : QStringLiteral("\u201C") + heard + QStringLiteral("\u201D");
}

QString InsertDemoTexts::accessibleLabel()
{
    return QStringLiteral(
        "Example: spoken words with filler and a correction become one clean sentence in an email.");
}

} // namespace ondrila
