/*
 * Keeps two lists of rows in step with working copies of the report's column and field tables. The
 * show functions fill the lists from the copies; Move(), ClearAll() and Reorder() then change the
 * lists alone and mark them dirty. saveChanges() turns dirty lists back into the copy of the
 * current mode, so it has to run before the mode changes or the lists are refilled. Accept() saves
 * the last mode in the same way and then stores both copies in the report.
 */
#include "reports/dialogs/ReportOptions.h"
#include "reports/engine/FieldId.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "reports/engine/ReportControl.h"

#include <algorithm>

namespace {

// A field id's label preference; empty for an id outside the preferences.
QString reportOptionsLabel(FieldId id)
{
    // The id serves as an index into the string preferences, so both ends are checked first.
    if (Id(id) < 0 || Id(id) >= Prefs::kStringPrefsMax)
        return {};
    return Prefs::StringPrefs(Id(id));
}

// The ids of a comma-separated list of allowed ids, as written (an entry
// that is no number reads as 0).
QList<FieldId> reportOptionsAllowed(const QString& allowed)
{
    QList<FieldId> ids;
    // Splitting an empty text yields one empty entry, which would read as id 0. Within a list,
    // empty entries do stay: "3,,5" gives 3, 0, 5.
    if (allowed.trimmed().isEmpty())
        return ids;
    for (const QString& entry : allowed.split(QLatin1Char(',')))
        ids.append(FieldIdOf(static_cast<int>(LayoutNumber::FromText(entry.trimmed()).Number())));
    return ids;
}

bool reportOptionsIsFooter(const FieldSpec& field)
{
    return field.part.startsWith(QLatin1Char('F'));
}

// The first field of the id in the table; -1 for none.
qsizetype reportOptionsFieldIndex(const QList<FieldSpec>& fields, FieldId id)
{
    // When an id occurs more than once, the row nearest the top is the one found.
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields[i].id.Is(id))
            return i;
    return -1;
}

} // namespace

// The stored byte 1 selects the header fields; any other value falls back to the columns. The
// tables are copied before the lists are filled, as the show functions read the copies and not the
// report.
ReportOptions::ReportOptions(ReportControl& report)
    : m_report(report)
    , m_columns(report.Layout().columns)
    , m_fields(report.Layout().fields)
    , m_mode(Prefs::BytePrefs(Prefs::kReportOptionsMode) == 1 ? HeaderFields : Columns)
    , m_helpTopic(QStringLiteral("How to change report columns"))
{
    if (m_mode == Columns)
        showColumnOptions();
    else
        showFieldOptions();
}

QList<FieldId> ReportOptions::Ids(int list) const
{
    QList<FieldId> ids;
    for (const Row& row : List(list))
        ids.append(row.id);
    return ids;
}

QString ReportOptions::Title(int list) const
{
    if (m_mode == Columns)
        return list == 1 ? QStringLiteral("Column order") : QStringLiteral("Unused columns");
    return list == 1 ? QStringLiteral("Visible fields") : QStringLiteral("Unused fields");
}

QString ReportOptions::NoColumnsMessage()
{
    return QStringLiteral("You can't delete all the columns in this layout template.");
}

// --- Filling -----------------------------------------------------------------------

void ReportOptions::showColumnOptions()
{
    // Fresh lists match the table, so nothing is left to save. m_okEnabled stays as it is, because
    // the other mode may have changes waiting. The selections are dropped with the rows they
    // pointed at.
    makeClean();
    m_lists[0].clear();
    m_lists[1].clear();
    m_selected[0] = m_selected[1] = -1;
    // The columns in use in the table's order; a row of id 0 or of no label
    // is not listed (and goes when the lists are written back).
    for (const GridColumnSpec& column : m_columns) {
        const FieldId id = column.Field();
        const QString label = reportOptionsLabel(id);
        if (Id(id) != 0 && !label.isEmpty())
            m_lists[1].append({label, id});
    }
    for (const FieldId id : reportOptionsAllowed(m_report.GetColumnsAllowed())) {
        if (Id(id) < 0)
            continue;
        // Compared with the table and not with the list on the right, so a column left out there
        // for want of a label does not turn up as unused either.
        const bool used = std::any_of(m_columns.begin(), m_columns.end(),
                                      [id](const GridColumnSpec& column) { return column.id.Is(id); });
        if (!used)
            m_lists[0].append({reportOptionsLabel(id), id});
    }
}

void ReportOptions::showFieldOptions()
{
    makeClean();
    m_lists[0].clear();
    m_lists[1].clear();
    m_selected[0] = m_selected[1] = -1;
    // Both lists in the order of the allowed fields; a field in any section
    // counts as shown.
    for (const FieldId id : reportOptionsAllowed(m_report.GetFieldsAllowed())) {
        // Negative ids are skipped, with BusinessInfo exempted by name; it also gets a fixed text
        // in place of a preference label.
        if (Id(id) < 0 && id != FieldId::BusinessInfo)
            continue;
        const QString text = id == FieldId::BusinessInfo ? QStringLiteral("Business info") : reportOptionsLabel(id);
        const bool shown = reportOptionsFieldIndex(m_fields, id) >= 0;
        m_lists[shown ? 1 : 0].append({text, id});
    }
}

// --- Focus and buttons -------------------------------------------------------------------

void ReportOptions::Focus(int list)
{
    const int index = listIndex(list);
    // Any list number other than 1 counts as list 0, so 1 - index is the other list in each case.
    m_selected[1 - index] = -1;
    m_active = index;
}

void ReportOptions::Select(int list, int row)
{
    const int index = listIndex(list);
    // A row outside the list becomes -1, so the selection can be used as an index later. Selecting
    // does not make the list active: Move() looks at the list that Focus() named.
    m_selected[index] = row >= 0 && row < m_lists[index].size() ? row : -1;
}

QString ReportOptions::MoveCaption() const
{
    if (m_active == 0)
        return QStringLiteral(">> Move >>");
    if (m_active == 1)
        return QStringLiteral("Clear");
    return QStringLiteral("> Move >");
}

bool ReportOptions::MoveEnabled() const
{
    // m_active is tested first because it indexes m_selected, and -1 would reach before the array.
    if (m_active < 0 || m_selected[m_active] < 0)
        return false;
    // One column has to remain, so with a single row in the used list the button is off. Header
    // fields may be removed down to none.
    return !(m_active == 1 && m_mode == Columns && m_lists[1].size() <= 1);
}

bool ReportOptions::Move()
{
    // MoveEnabled() also vouches for the indices used below: an active list and a selected row.
    if (!MoveEnabled())
        return false;
    makeDirty();
    QList<Row>& from = m_lists[m_active];
    // With A, B, C in the active list and row 1 selected, A and C remain and B goes to the end of
    // the other list. The old index would now point at C, so the selection is cleared.
    m_lists[1 - m_active].append(from.takeAt(m_selected[m_active]));
    m_selected[m_active] = -1;
    return true;
}

bool ReportOptions::ClearAll()
{
    if (m_active != 1)
        return false;
    // Unlike Move(), this may empty the column list; refuseNoColumns() then holds back both OK and
    // a mode switch until a column is in use again.
    makeDirty();
    m_lists[0].append(m_lists[1]);
    m_lists[1].clear();
    m_selected[1] = -1;
    return true;
}

bool ReportOptions::Reorder(int from, int to)
{
    QList<Row>& used = m_lists[1];
    if (from < 0 || from >= used.size() || to < 0 || to >= used.size())
        return false;
    // Dropping a row on its own place succeeds without counting as a change. Otherwise to is the
    // row's final index: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    if (from != to) {
        used.move(from, to);
        makeDirty();
    }
    if (m_selected[1] == from)
        m_selected[1] = to;
    return true;
}

// The two flags part ways on a mode switch: saving clears m_dirty, yet the change still waits in
// the copies, so OK must stay enabled.
void ReportOptions::makeDirty()
{
    m_dirty = true;
    m_okEnabled = true;
}

// --- Modes and saving ---------------------------------------------------------------------

bool ReportOptions::refuseNoColumns() const
{
    // In the fields mode the used list holds fields, which may be empty; the columns were checked
    // when their mode was left.
    if (m_mode != Columns || !m_lists[1].isEmpty())
        return false;
    Globals::myAlert(NoColumnsMessage(), true, QString(), -1);
    return true;
}

bool ReportOptions::SwitchMode(Mode mode)
{
    if (mode == m_mode)
        return true;
    // Refusing before the save keeps an emptied list from replacing the column copy.
    if (refuseNoColumns())
        return false;
    // Must come before m_mode changes, since the mode decides which table the lists are written
    // to, and before the refill below, which clears them.
    saveChanges();
    m_mode = mode;
    // Stored at once, not on OK, so the chosen mode is remembered even if the dialog is cancelled.
    Prefs::BytePrefs(Prefs::kReportOptionsMode) = mode;
    if (mode == HeaderFields) {
        showFieldOptions();
        m_helpTopic = QStringLiteral("How to change report header fields");
    } else {
        showColumnOptions();
        m_helpTopic = QStringLiteral("How to change report columns");
    }
    // Neither list is active after the refill, which disables the move button until one gets the
    // focus.
    m_active = -1;
    return true;
}

bool ReportOptions::Accept()
{
    if (refuseNoColumns())
        return false;
    saveChanges();
    ReportLayout& layout = m_report.Layout();
    layout.columns = m_columns;
    layout.fields = m_fields;
    return true;
}

void ReportOptions::saveChanges()
{
    // The conversion is not neutral: it drops columns without a label and fills in missing field
    // labels and places. An untouched mode therefore keeps its table exactly as read.
    if (!m_dirty)
        return;
    if (m_mode == Columns)
        m_columns = columnsFromLists();
    else
        m_fields = fieldsFromLists();
    makeClean();
}

QList<GridColumnSpec> ReportOptions::EditedColumns() const
{
    // The lists describe only the mode shown, and differ from its table only while dirty; in other
    // cases the copy is already up to date.
    return m_mode == Columns && m_dirty ? columnsFromLists() : m_columns;
}

QList<FieldSpec> ReportOptions::EditedFields() const
{
    return m_mode == HeaderFields && m_dirty ? fieldsFromLists() : m_fields;
}

QList<GridColumnSpec> ReportOptions::columnsFromLists() const
{
    // The used list's order; a column kept keeps its row whole, a new one
    // starts 50 wide with the alignment and totals of its field.
    QList<GridColumnSpec> columns;
    for (const Row& row : m_lists[1]) {
        // The old rows stay in m_columns until the save. A column 80 wide that is cleared and
        // moved back in one go keeps its 80; if the mode was switched in between, its row is gone
        // and it returns as a new one, 50 wide.
        const auto old = std::find_if(m_columns.begin(), m_columns.end(),
                                      [&row](const GridColumnSpec& column) { return column.id.Is(row.id); });
        if (old != m_columns.end()) {
            columns.append(*old);
            continue;
        }
        GridColumnSpec column;
        column.id = row.id;
        column.name = reportOptionsLabel(row.id);
        column.width = 50;
        if (m_report.GetRightAligned(row.id))
            column.align = static_cast<int>(ColumnAlign::Right);
        if (m_report.GetShowTotals(row.id))
            column.subtotal = 1;
        columns.append(column);
    }
    return columns;
}

QList<FieldSpec> ReportOptions::fieldsFromLists() const
{
    // Header and body rows first, footer rows (untouched) last.
    QList<FieldSpec> fields;
    for (const FieldSpec& field : m_fields)
        if (!reportOptionsIsFooter(field))
            fields.append(field);
    // A field shown anew is a header field with its label.
    for (const Row& row : m_lists[1]) {
        // The search covers footer rows too, so a field that stands only in the footer gets no
        // second row in the header. Fields already in the table keep their order there; the list's
        // order counts for the new ones.
        if (reportOptionsFieldIndex(m_fields, row.id) >= 0)
            continue;
        FieldSpec field;
        field.id = row.id;
        field.SetSection(LayoutSection::Header);
        field.SetLabelShow(LabelShow::BeforeValue);
        fields.append(field);
    }
    for (const Row& row : m_lists[0]) {
        // Searched in the new list, whose indices differ from those of m_fields and which holds no
        // footer rows yet.
        const qsizetype at = reportOptionsFieldIndex(fields, row.id);
        if (at >= 0)
            fields.removeAt(at);
    }
    // Labels from the preferences; a field without a place goes 10 right of
    // and below the one before it, while that stays inside the header.
    const int headerHeight = m_report.GetHeaderHeight();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        FieldSpec& field = fields[i];
        const FieldId id = field.Field();
        // A label already present is kept, and free text gets none from the preferences.
        if (id == FieldId::BusinessInfo)
            field.label.clear();
        else if (Id(id) >= 0 && !IsFreeText(id) && field.label.isEmpty())
            field.label = reportOptionsLabel(id);
        // The first field has none before it to be placed by.
        if (i == 0)
            continue;
        // This row was completed in the previous pass, so new fields form a staircase. In a header
        // 60 high, after a field at left 20 and top 30, the next two get 30/40 and 40/50; a third
        // gets left 50 but no top, as 60 is not below 60.
        const FieldSpec& before = fields[i - 1];
        if (field.left.IsEmpty())
            field.left = LayoutNumber::FromText(QString::number(before.left.Number() + 10));
        const double top = before.top.Number() + 10;
        if (field.top.IsEmpty() && top < headerHeight)
            field.top = LayoutNumber::FromText(QString::number(top));
    }
    // Added after the loop, so footer rows keep their labels and places unchanged.
    for (const FieldSpec& field : m_fields)
        if (reportOptionsIsFooter(field))
            fields.append(field);
    return fields;
}
