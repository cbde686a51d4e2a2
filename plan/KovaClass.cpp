#include "plan/KovaClass.h"

#include "app/Dialogs.h"
#include "app/KovaError.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QStringList StepTitles;
QStringList StepGuidance;

bool TKova::SaveToFile(const QString& fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EKovaError(QStringLiteral("Cannot Save File"));
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("Kova"));
    xml.writeStartElement(QStringLiteral("Plan"));
    xml.writeTextElement(QStringLiteral("KovaName"), KovaName);
    xml.writeTextElement(QStringLiteral("Author"), Author);
    xml.writeTextElement(QStringLiteral("DateCreated"), QString::number(DateCreated, 'g', 15));
    for (int step = 1; step <= StepCount; ++step)
        xml.writeTextElement(QStringLiteral("Step%1").arg(step), Steps[step]);
    xml.writeEndDocument();
    if (!file.commit())
        throw EKovaError(QStringLiteral("Cannot Save File"));
    return true;
}

bool TKova::LoadFromFile(const QString& fileName, TDialogs& dialogs)
{
    QFile file(fileName);
    QHash<QString, QString> values;
    bool readable = file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    while (readable && !xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() != u"Kova" &&
            xml.name() != u"Plan")
            values.insert(xml.name().toString(), xml.readElementText());
    }
    if (!readable || xml.hasError()) {
        dialogs.tell(QStringLiteral("Error During Load"),
                     QStringLiteral("An error occured while attempting to open the marketing "
                                    "plan.\nThe marketing plan file may be corrupted."),
                     TDialogs::Icon::Error);
        return false;
    }
    KovaName = values.value(QStringLiteral("KovaName"));
    Author = values.value(QStringLiteral("Author"));
    DateCreated = values.value(QStringLiteral("DateCreated")).toDouble();
    for (int step = 1; step <= StepCount; ++step)
        Steps[step] = values.value(QStringLiteral("Step%1").arg(step));
    return true;
}

void BuildStepCatalogue()
{
    StepTitles = QStringList{
        QStringLiteral("1. Desired Result"),
        QStringLiteral("2. Value"),
        QStringLiteral("3. Consequences"),
        QStringLiteral("4. Target Audience(s)"),
        QStringLiteral("5. What do they currently think and do?"),
        QStringLiteral("6. What do you want them to think and do?"),
        QStringLiteral("7. Personality"),
        QStringLiteral("8. What's the story?"),
        QStringLiteral("9. Single Minded Proposition (One Big Thing)"),
        QStringLiteral("10. Customer Benefit"),
        QStringLiteral("11. Communication"),
        QStringLiteral("12. Measurement"),
        QStringLiteral("13. Investment"),
        QStringLiteral("14. Resources"),
        QStringLiteral("15. Actions"),
    };
    StepGuidance.clear();
    StepGuidance << QStringLiteral(
        "Consider:\r\n\r\n- What increase in sales or market share would you like to "
        "achieve?\r\n\r\n- What new territories can you capture?\r\n\r\n- What new or additional "
        "products & services can you provide to your existing and new customers?\r\n\r\n- What "
        "is your desired time scale?");
    for (int step = 2; step <= TKova::StepCount; ++step)
        StepGuidance << QStringLiteral("Guidance for step %1.").arg(step);
}

int StepGroup(int step)
{
    if (step <= 3)
        return 1;
    if (step <= 6)
        return 2;
    if (step <= 10)
        return 3;
    return 4;
}
