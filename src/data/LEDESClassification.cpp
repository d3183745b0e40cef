#include "data/LEDESClassification.h"

#include <QHash>

namespace {

QString findCode(const QList<LEDESClassification::Item>& items, const QString& text)
{
    for (const LEDESClassification::Item& item : items) {
        if (QString::compare(item.code, text, Qt::CaseInsensitive) == 0)
            return item.code;
    }
    return {};
}

// The revised codes an original one corresponds to.
QStringList revisedCounterparts(const QString& original)
{
    QStringList codes;
    for (const LEDESClassification::Item& item : LEDESClassification::Revised()) {
        if (item.original == original)
            codes << item.code;
    }
    return codes;
}

const LEDESClassification::Item* itemOf(const QString& code)
{
    for (const LEDESClassification::Item& item : LEDESClassification::All()) {
        if (item.code == code)
            return &item;
    }
    return nullptr;
}

} // namespace

const QList<LEDESClassification::Item>& LEDESClassification::Revised()
{
    static const QList<Item> items{
        {QStringLiteral("ADJSTR"), QStringLiteral("Adjuster"), {}},
        {QStringLiteral("ADJSMT"), QStringLiteral("Adjustment"), {}},
        {QStringLiteral("ANALST"), QStringLiteral("Analyst"), {}},
        {QStringLiteral("ARBITR"), QStringLiteral("Arbitrator"), {}},
        {QStringLiteral("ASSOC"), QStringLiteral("Associate"), QStringLiteral("AS")},
        {QStringLiteral("TRANEE"), QStringLiteral("Associate Trainee"), {}},
        {QStringLiteral("AUDITR"), QStringLiteral("Auditor"), {}},
        {QStringLiteral("CLKSEC"), QStringLiteral("Clerk or Secretary"), QStringLiteral("OT")},
        {QStringLiteral("CONSLT"), QStringLiteral("Consultant"), {}},
        {QStringLiteral("TEMPAT"), QStringLiteral("Contract Attorney"), {}},
        {QStringLiteral("TEMPOS"), QStringLiteral("Contract Other Staff"), {}},
        {QStringLiteral("CSTCNS"), QStringLiteral("Costs Counsel"), {}},
        {QStringLiteral("CTRPTR"), QStringLiteral("Court Reporter"), {}},
        {QStringLiteral("DSCATT"), QStringLiteral("Discovery Attorney"), {}},
        {QStringLiteral("DSCPMG"), QStringLiteral("Discovery Project Manager"), {}},
        {QStringLiteral("DSCANJ"), QStringLiteral("Discovery Analyst, Junior"), {}},
        {QStringLiteral("DSCANS"), QStringLiteral("Discovery Analyst, Senior"), {}},
        {QStringLiteral("DOCCDR"), QStringLiteral("Document Coder"), {}},
        {QStringLiteral("DOCRAT"), QStringLiteral("Document Reviewer, Attorney"), {}},
        {QStringLiteral("DOCRNA"), QStringLiteral("Document Reviewer, Non-Attorney"), {}},
        {QStringLiteral("EVDEVL"), QStringLiteral("Evidentiary Developer"), {}},
        {QStringLiteral("EXPERT"), QStringLiteral("Expert"), {}},
        {QStringLiteral("FLTFEE"), QStringLiteral("Flat/Fixed Fee"), {}},
        {QStringLiteral("FORANL"), QStringLiteral("Forensic Analyst"), {}},
        {QStringLiteral("HLNLPF"), QStringLiteral("High-Level Non-Lawyer Professional"), {}},
        {QStringLiteral("INVSTG"), QStringLiteral("Investigator"), {}},
        {QStringLiteral("IPSVPV"), QStringLiteral("IP Service Provider"), {}},
        {QStringLiteral("IPAGNT"), QStringLiteral("IP Agent"), {}},
        {QStringLiteral("LGLAST"), QStringLiteral("Legal Assistant"), QStringLiteral("LA")},
        {QStringLiteral("LGLINT"), QStringLiteral("Legal Intern"), {}},
        {QStringLiteral("LGPRMG"), QStringLiteral("Legal Project Manager"), {}},
        {QStringLiteral("LIBRRN"), QStringLiteral("Librarian"), {}},
        {QStringLiteral("MEDITR"), QStringLiteral("Mediator"), {}},
        {QStringLiteral("MDRCRV"), QStringLiteral("Medical Records Reviewer"), {}},
        {QStringLiteral("OFCOUN"), QStringLiteral("Of Counsel"), QStringLiteral("OC")},
        {QStringLiteral("NBOTHR"), QStringLiteral("Other (non-billing)"), QStringLiteral("OT")},
        {QStringLiteral("PARALG"), QStringLiteral("Paralegal"), {}},
        {QStringLiteral("PARTNR"), QStringLiteral("Partner"), QStringLiteral("PT")},
        {QStringLiteral("RSRCHR"), QStringLiteral("Research Specialist/Researcher"), {}},
        {QStringLiteral("RSPROF"), QStringLiteral("Responsible Professional"), {}},
        {QStringLiteral("SECNDE"), QStringLiteral("Secondee"), {}},
        {QStringLiteral("SPAGNT"), QStringLiteral("Service of Process Agent"), {}},
        {QStringLiteral("SOLDSG"), QStringLiteral("Solution Designer"), {}},
        {QStringLiteral("STFATT"), QStringLiteral("Staff Attorney"), {}},
        {QStringLiteral("STFCNS"), QStringLiteral("Staff Counsel"), {}},
        {QStringLiteral("TPADMN"), QStringLiteral("Third Party Administrator"), {}},
        {QStringLiteral("TRAINR"), QStringLiteral("Trainer"), {}},
        {QStringLiteral("TRNDEV"), QStringLiteral("Training Developer"), {}},
        {QStringLiteral("TRNFAG"), QStringLiteral("Transfer Agent"), {}},
        {QStringLiteral("TRANSL"), QStringLiteral("Translator"), {}},
        {QStringLiteral("VIDOGR"), QStringLiteral("Videographer"), {}},
    };
    return items;
}

const QList<LEDESClassification::Item>& LEDESClassification::Original()
{
    static const QList<Item> items{
        {QStringLiteral("PT"), QStringLiteral("Partner"), {}},
        {QStringLiteral("AS"), QStringLiteral("Associate"), {}},
        {QStringLiteral("OC"), QStringLiteral("Of Counsel"), {}},
        {QStringLiteral("LA"), QStringLiteral("Legal Assistant"), {}},
        {QStringLiteral("OT"), QStringLiteral("Other"), {}},
    };
    return items;
}

const QList<LEDESClassification::Item>& LEDESClassification::All()
{
    static const QList<Item> items = Revised() + Original();
    return items;
}

QStringList LEDESClassification::Codes()
{
    QStringList codes;
    for (const Item& item : All())
        codes << item.code;
    return codes;
}

QStringList LEDESClassification::Offered(Form form)
{
    QStringList codes;
    for (const Item& item : form == Form::Revised ? Revised() : Original())
        codes << item.code;
    return codes;
}

QString LEDESClassification::Code(const QString& text) { return findCode(All(), text.trimmed()); }

namespace {

// What a file of the form writes for a listed code, found by the rules told
// in the header.
QString fileCodeOf(const QString& code, LEDESClassification::Form form)
{
    switch (form) {
    case LEDESClassification::Form::Revised: {
        if (!findCode(LEDESClassification::Revised(), code).isEmpty())
            return code;
        const QStringList counterparts = revisedCounterparts(code);
        return counterparts.size() == 1 ? counterparts.first() : QString();
    }
    case LEDESClassification::Form::Original: {
        if (!findCode(LEDESClassification::Original(), code).isEmpty())
            return code;
        const LEDESClassification::Item* item = itemOf(code);
        return item ? item->original : QString();
    }
    }
    return {};
}

// By form, each listed code in capitals and what the file writes for it;
// an export asks for every entry's, so it is looked up, not worked out.
const QHash<QString, QString>& fileCodes(LEDESClassification::Form form)
{
    const auto make = [](LEDESClassification::Form f) {
        QHash<QString, QString> codes;
        for (const LEDESClassification::Item& item : LEDESClassification::All()) {
            const QString written = fileCodeOf(item.code, f);
            if (!written.isEmpty())
                codes.insert(item.code.toUpper(), written);
        }
        return codes;
    };
    static const QHash<QString, QString> revised = make(LEDESClassification::Form::Revised);
    static const QHash<QString, QString> original = make(LEDESClassification::Form::Original);
    return form == LEDESClassification::Form::Revised ? revised : original;
}

} // namespace

QString LEDESClassification::FileCode(const QString& stored, Form form)
{
    return fileCodes(form).value(stored.trimmed().toUpper());
}

QStringList LEDESClassification::Writable(Form form)
{
    QStringList codes;
    for (const Item& item : All()) {
        if (fileCodes(form).contains(item.code.toUpper()))
            codes << item.code.toUpper();
    }
    return codes;
}

QString LEDESClassification::Shown(const QString& code)
{
    const Item* item = itemOf(code);
    if (!item)
        return code;
    QString text = item->code + QStringLiteral(" \u2013 ") + item->name;
    if (findCode(Original(), code) == code) {
        const QStringList revised = revisedCounterparts(code);
        if (!revised.isEmpty())
            text += QStringLiteral(" (revised code ") + revised.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    return text;
}

QStringList LEDESClassification::ShownOffered(Form form)
{
    QStringList shown;
    for (const QString& code : Offered(form))
        shown << Shown(code);
    return shown;
}

QString LEDESClassification::CodeOfShown(const QString& shown)
{
    for (const Item& item : All()) {
        if (Shown(item.code) == shown)
            return item.code;
    }
    return {};
}
