#include "reports/engine/ReportControl.h"

#include "core/PageSetupText.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QList>
#include <QPageLayout>
#include <QSet>
#include <QStringList>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using ReportTemplateFile::Element;

// The value forms of the template's attributes.

// The number the text begins with (a period as decimal point), made whole;
// 0 when it begins with none.
int number(const QString& text)
{
    return ReportTemplateFile::WholePoints(Utilities::Val(text));
}

// The same in the user's number format.
int localeNumber(const QString& text)
{
    return ReportTemplateFile::WholePoints(Utilities::LocaleVal(text));
}

// True when the number is not 0: "2" and "-1" are true.
bool numberFlag(const QString& text)
{
    return Utilities::NumToBool(number(text));
}

// True only for the text "1".
bool oneFlag(const QString& text)
{
    return Utilities::StringToBool(text);
}

QColor colour(const QString& text)
{
    return Utilities::NumToColor(Utilities::Val(text));
}

LayoutNumber numberAttribute(const Element& element, const char* name)
{
    return LayoutNumber::FromText(element.Attribute(QLatin1String(name)));
}

QString textAttribute(const Element& element, const char* name)
{
    return element.Attribute(QLatin1String(name));
}

// The attributes of a field element and where each goes.
struct FieldNumberAttribute {
    QLatin1StringView name;
    LayoutNumber FieldSpec::*value;
};
struct FieldTextAttribute {
    QLatin1StringView name;
    QString FieldSpec::*value;
};
constexpr FieldNumberAttribute kFieldNumbers[] = {
    {QLatin1StringView("left"), &FieldSpec::left},
    {QLatin1StringView("top"), &FieldSpec::top},
    {QLatin1StringView("width"), &FieldSpec::width},
    {QLatin1StringView("height"), &FieldSpec::height},
    {QLatin1StringView("size"), &FieldSpec::size},
    {QLatin1StringView("bold"), &FieldSpec::bold},
    {QLatin1StringView("italic"), &FieldSpec::italic},
    {QLatin1StringView("underline"), &FieldSpec::underline},
    {QLatin1StringView("showlabel"), &FieldSpec::showLabel},
    {QLatin1StringView("valign"), &FieldSpec::vAlign},
    {QLatin1StringView("textcolor"), &FieldSpec::textColor},
    {QLatin1StringView("fillcolor"), &FieldSpec::fillColor},
    {QLatin1StringView("filled"), &FieldSpec::filled},
    {QLatin1StringView("textalign"), &FieldSpec::textAlign},
    {QLatin1StringView("linewidth"), &FieldSpec::lineWidth},
    {QLatin1StringView("linecolor"), &FieldSpec::lineColor},
    {QLatin1StringView("horztextoffset"), &FieldSpec::horzTextOffset},
    {QLatin1StringView("verttextoffset"), &FieldSpec::vertTextOffset},
    {QLatin1StringView("linespacing"), &FieldSpec::lineSpacing},
    {QLatin1StringView("labelalign"), &FieldSpec::labelAlign},
};
constexpr FieldTextAttribute kFieldTexts[] = {
    {QLatin1StringView("label"), &FieldSpec::label},
    {QLatin1StringView("font"), &FieldSpec::font},
    {QLatin1StringView("part"), &FieldSpec::part},
    {QLatin1StringView("fieldtext"), &FieldSpec::fieldText},
};

// A field element's values as they stand, empty ones included: each of
// its attributes is taken once, in one pass over them (a well-formed
// element names each attribute once), and one it lacks keeps the empty
// value.
FieldSpec fieldOf(const Element& e, const QString& id)
{
    FieldSpec f;
    f.id = LayoutNumber::FromText(id);
    for (const QXmlStreamAttribute& attribute : e.attributes) {
        const QStringView name = attribute.qualifiedName();
        const auto number = std::find_if(std::begin(kFieldNumbers), std::end(kFieldNumbers),
                                         [&](const FieldNumberAttribute& a) { return name == a.name; });
        if (number != std::end(kFieldNumbers)) {
            f.*(number->value) = LayoutNumber::FromText(attribute.value().toString());
            continue;
        }
        const auto text = std::find_if(std::begin(kFieldTexts), std::end(kFieldTexts),
                                       [&](const FieldTextAttribute& a) { return name == a.name; });
        if (text != std::end(kFieldTexts))
            f.*(text->value) = attribute.value().toString();
        else if (name == QLatin1StringView("plainlabel"))
            f.plainLabel = LayoutNumber::FromText(attribute.value().toString());
    }
    return f;
}

// The attributes of a draw item element and where each goes.
struct DrawItemNumberAttribute {
    QLatin1StringView name;
    LayoutNumber DrawItemSpec::*value;
};
struct DrawItemTextAttribute {
    QLatin1StringView name;
    QString DrawItemSpec::*value;
};
constexpr DrawItemNumberAttribute kDrawItemNumbers[] = {
    {QLatin1StringView("left"), &DrawItemSpec::left},
    {QLatin1StringView("top"), &DrawItemSpec::top},
    {QLatin1StringView("width"), &DrawItemSpec::width},
    {QLatin1StringView("height"), &DrawItemSpec::height},
    {QLatin1StringView("fillcolor"), &DrawItemSpec::fillColor},
    {QLatin1StringView("filled"), &DrawItemSpec::filled},
    {QLatin1StringView("linewidth"), &DrawItemSpec::lineWidth},
    {QLatin1StringView("linecolor"), &DrawItemSpec::lineColor},
};
constexpr DrawItemTextAttribute kDrawItemTexts[] = {
    {QLatin1StringView("section"), &DrawItemSpec::section},
    {QLatin1StringView("typename"), &DrawItemSpec::typeName},
};

// A draw item element's values, taken as a field's are: in one pass over
// its attributes, one it lacks keeping the empty value.
DrawItemSpec drawItemOf(const Element& e, const QString& id)
{
    DrawItemSpec d;
    d.id = LayoutNumber::FromText(id);
    for (const QXmlStreamAttribute& attribute : e.attributes) {
        const QStringView name = attribute.qualifiedName();
        const auto number = std::find_if(std::begin(kDrawItemNumbers), std::end(kDrawItemNumbers),
                                         [&](const DrawItemNumberAttribute& a) { return name == a.name; });
        if (number != std::end(kDrawItemNumbers)) {
            d.*(number->value) = LayoutNumber::FromText(attribute.value().toString());
            continue;
        }
        const auto text = std::find_if(std::begin(kDrawItemTexts), std::end(kDrawItemTexts),
                                       [&](const DrawItemTextAttribute& a) { return name == a.name; });
        if (text != std::end(kDrawItemTexts))
            d.*(text->value) = attribute.value().toString();
    }
    return d;
}

// The attribute, or fallback when it is empty or missing.
QString orDefault(const Element& element, const QString& name, const QString& fallback)
{
    const QString value = element.Attribute(name);
    return value.isEmpty() ? fallback : value;
}

// The ids taken so far, folded as the tables compare them (letter case
// ignored), so that a template of many elements is read in one pass. An id
// that folds to itself (plain digits and lower-case letters, as ids mostly
// are) is kept as a view of its own text, which the element read from it
// holds for as long as the layout does.
class TakenIDs {
public:
    explicit TakenIDs(qsizetype expected) { m_taken.reserve(expected); }
    // Adds the id; false when an equal one was taken already.
    bool Take(const QString& id)
    {
        const qsizetype before = m_taken.size();
        if (foldsToItself(id)) {
            m_taken.insert(QStringView(id));
        } else {
            m_folded.append(id.toCaseFolded());
            m_taken.insert(QStringView(m_folded.constLast()));
        }
        return m_taken.size() != before;
    }

private:
    static bool foldsToItself(const QString& id)
    {
        for (const QChar c : id) {
            if (c.unicode() >= 0x80 || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
                return false;
        }
        return true;
    }

    QSet<QStringView> m_taken;
    // The folded texts of ids that fold to other texts.
    QStringList m_folded;
};

bool named(const Element& element, QLatin1String name)
{
    // Case folds one character to one: names of other lengths differ.
    return element.name.size() == name.size() && QString::compare(element.name, name, Qt::CaseInsensitive) == 0;
}

// The kinds of the root's children that add to the layout.
enum class ChildKind : char { Other, Column, Field, DrawItem };

ChildKind kindOf(const Element& element)
{
    if (named(element, QLatin1String("column")))
        return ChildKind::Column;
    if (named(element, QLatin1String("field")))
        return ChildKind::Field;
    if (named(element, QLatin1String("drawitem")))
        return ChildKind::DrawItem;
    return ChildKind::Other;
}

// The columns, fields and draw items of the root's children, added to the
// layout in document order.
void readChildren(ReportLayout& layout, const QList<Element>& children, int leftMargin)
{
    std::vector<ChildKind> kinds;
    kinds.reserve(static_cast<size_t>(children.size()));
    qsizetype fieldElements = 0;
    qsizetype drawItemElements = 0;
    for (const Element& child : children) {
        const ChildKind kind = kindOf(child);
        kinds.push_back(kind);
        fieldElements += kind == ChildKind::Field ? 1 : 0;
        drawItemElements += kind == ChildKind::DrawItem ? 1 : 0;
    }
    TakenIDs fieldIDs(fieldElements);
    QSet<int> fieldNumbers;
    fieldNumbers.reserve(fieldElements);
    TakenIDs drawItemIDs(drawItemElements);
    layout.fields.reserve(layout.fields.size() + fieldElements);
    layout.drawItems.reserve(layout.drawItems.size() + drawItemElements);
    for (qsizetype c = 0; c < children.size(); ++c) {
        const Element& child = children.at(c);
        const ChildKind kind = kinds[static_cast<size_t>(c)];
        if (kind == ChildKind::Column) {
            // Every column element adds a column, repeated ids included.
            GridColumnSpec& column = layout.columns.emplace_back();
            column.id = numberAttribute(child, "id");
            column.name = textAttribute(child, "name");
            column.width = LayoutNumber::FromText(orDefault(child, QStringLiteral("width"), QStringLiteral("60")));
            column.align = LayoutNumber::FromText(orDefault(child, QStringLiteral("align"), QStringLiteral("0")));
            column.wrap = LayoutNumber::FromText(orDefault(child, QStringLiteral("wrap"), QStringLiteral("0")));
            column.subtotal =
                LayoutNumber::FromText(orDefault(child, QStringLiteral("subtotal"), QStringLiteral("0")));
            layout.gridLeft = leftMargin;
        } else if (kind == ChildKind::Field) {
            // The first field element of an id wins; one without an id
            // adds nothing. Ids that differ as text but not as the whole
            // number a field is found and saved by ("5", "5.0") are one id:
            // the window would use the first, and a save write one field.
            const QString id = child.Attribute(QStringLiteral("id"));
            if (id.isEmpty() || !fieldIDs.Take(id))
                continue;
            FieldSpec field = fieldOf(child, id);
            const int number = ReportTemplateFile::WholePoints(field.id.Number());
            if (fieldNumbers.contains(number))
                continue;
            fieldNumbers.insert(number);
            layout.fields.append(std::move(field));
        } else if (kind == ChildKind::DrawItem) {
            // The first draw item of an id wins, an empty id included.
            const QString id = child.Attribute(QStringLiteral("id"));
            if (!drawItemIDs.Take(id))
                continue;
            layout.drawItems.append(drawItemOf(child, id));
        }
    }
}

} // namespace

QString ReportControl::GetTemplateValue(const QString& name) const
{
    return Trail("ReportControl.GetTemplateValue", [&]() -> QString {
        const std::optional<ReportTemplateFile::Document> document = ReportTemplateFile::Load(TemplateFile);
        if (!document)
            return {};
        return document->root.Attribute(name);
    });
}

bool ReportControl::ReadReportTemplateFile()
{
    return Trail("ReportControl.ReadReportTemplateFile", [&] {
        // Every refusal comes before the first value is taken.
        const std::optional<ReportTemplateFile::Document> document = ReportTemplateFile::Load(TemplateFile);
        if (!document)
            return false;
        ApplyTemplateDocument(*document);
        return true;
    });
}

void ReportControl::ApplyTemplateDocument(const ReportTemplateFile::Document& document)
{
    Trail("ReportControl.ApplyTemplateDocument", [&] {
        const Element& root = document.root;
        auto text = [&root](const char* name) { return root.Attribute(QLatin1String(name)); };
        // A choice made in the setup dialogs wins over the template.
        auto chosenFlag = [&](const char* key, const char* attribute) {
            const QString k = QLatin1String(key);
            return LayoutUpdates.contains(k) ? LayoutUpdates.value(k).toBool() : oneFlag(text(attribute));
        };

        if (!m_inited) {
            Page.TextFont = text("textfont");
            Page.FontSize = number(text("fontsize"));
        }
        const QString background = text("backgroundfile");
        if (!background.isEmpty()) {
            const QString location = ReportTemplateFile::DecodeReference(background);
            if (ReportTemplateFile::ReferenceAvailable(location)) {
                const QString path = ReportTemplateFile::ResolveReference(location);
                if (ReportTemplateFile::IsAcceptableFile(path))
                    Page.BackgroundFile = path;
            }
        }
        Page.ColumnTextLeading = localeNumber(text("textlinespacing"));
        Page.FieldFont = text("fieldfont");
        Page.FieldSize = number(text("fieldsize"));
        Page.LeftMargin = number(text("leftmargin"));
        Page.BodyLabelLeft = number(text("bodylabelleft"));
        Page.FooterHeight = number(text("footerheight"));
        Page.HeaderHeight = number(text("headerheight"));
        Page.ShowHeaderLine = numberFlag(text("showheaderline"));
        Page.HeaderLineWidth = number(text("headerlinewidth"));
        Page.HeaderLineColor = colour(text("headerlinecolor"));
        Page.FirstGroupOffset = number(text("firstgroupoffset"));
        Page.InterProjectOffset = number(text("interprojectoffset"));
        Page.PageCountType = number(text("pagecounttype"));
        Page.PrintDateType = number(text("printdatetype"));
        Page.TitleLeft = number(text("titleleft"));
        Page.TitleTop = number(text("titletop"));
        Page.TitleWidth = number(text("titlewidth"));
        Page.TitleHeight = number(text("titleheight"));
        Page.TitleSize = number(text("titlesize"));
        Page.TitleFont = text("titlefont");
        Page.HeaderOnFirstPageOnly = chosenFlag("headerfirstonly", "headeronfirstpageonly");
        Page.BackgroundOnFirstPageOnly = chosenFlag("backgroundfirstonly", "backgroundonfirstpageonly");
        // Only "1" leaves the column labels out; without the attribute
        // they are printed.
        Page.IncludeColumnLabels = !oneFlag(text("omitcolumnlabels"));
        Page.ColumnLabelTextColor = colour(text("columnlabeltextcolor"));
        DisplayClientInProjectNames = chosenFlag("displayclientinprojectnames", "IncludeClientNamesInProjects");
        if (InvoiceLayoutOptions* invoice = IsInvoice() ? InvoiceOptions() : nullptr) {
            const QString amountDue = QStringLiteral("amountdueoption");
            invoice->AmountDueLocation = LayoutUpdates.contains(amountDue) ? LayoutUpdates.value(amountDue).toInt()
                                                                           : number(text("AmountDueLocation"));
            invoice->OmitInvoiceDate = chosenFlag("omitinvoicedate", "omitinvoicedate");
            invoice->OmitInvoiceNumber = chosenFlag("omitinvoicenumber", "omitinvoicenumber");
            invoice->OmitProjectTotals = chosenFlag("omitprojectotals", "omitprojectotals");
        }
        if (isPrintJob || (IsInvoice() && Page.ReportTitle.isEmpty()) || IsInvoiceReport())
            Page.ReportTitle = text("reporttitle");
        Page.TitleBold = numberFlag(text("titlebold"));
        Page.TitleItalic = numberFlag(text("titleitalic"));
        Page.TitleUnderline = numberFlag(text("titleunderline"));
        Page.TitleTextColor = colour(text("titletextcolor"));
        Page.TitleLineSpacing = number(text("titlelinespacing"));
        if (Page.FirstGroupOffset == 0)
            Page.FirstGroupOffset = Prefs::BytePrefs(Prefs::kFirstGroupOffset);
        if (Page.InterProjectOffset == 0)
            Page.InterProjectOffset = Prefs::BytePrefs(Prefs::kInterProjectOffset);
        if (Page.HeaderLineWidth == 0)
            Page.HeaderLineWidth = Prefs::BytePrefs(Prefs::kHeaderLineWidth);
        Page.ShowLabels = numberFlag(text("showlabels"));
        // 1.2 times the text size, the fraction dropped.
        if (Page.ColumnTextLeading == 0)
            Page.ColumnTextLeading = ReportTemplateFile::WholePoints(double(qint64(Page.FontSize) * 12 / 10));

        const QString logo = ReportTemplateFile::DecodeReference(text("logofile"));
        if (!logo.isEmpty()) {
            const QString path = ReportTemplateFile::ResolveReference(logo);
            if (ReportTemplateFile::IsAcceptableFile(path))
                Page.LogoFile = path;
            Page.LogoLayer = number(text("logolayer"));
            Page.LogoScale = number(text("logoscale"));
            Page.LogoTop = number(text("logotop"));
            Page.LogoLeft = number(text("logoleft"));
        }

        // A page setup this program cannot read leaves the stored one.
        const QString pageSetup = text("pagesetup");
        if (!pageSetup.isEmpty()) {
            const QString decoded = QString::fromUtf8(QByteArray::fromBase64(pageSetup.toLatin1()));
            QPageLayout layout;
            if (PageSetupText::ToLayout(decoded, layout))
                Page.PageSetupString = decoded;
        }

        InitializeArrays();
        ReportLayout& layout = *m_layout;
        readChildren(layout, document.children, Page.LeftMargin);

        ReportTemplateFile::ClampLayout(*this);
    });
}
