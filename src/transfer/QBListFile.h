#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// A QuickBooks for Windows list export (an IIF file: tab-separated lines, a
// "!TYPE" header line naming the fields of the TYPE records after it), read
// as the QuickBooks timer export needs it. QuickBooks writes these files in
// Windows-1252, so that is how they are read; line ends may be CR, LF or
// CR LF. Records are found by their NAME field, compared whole and without
// regard to letter case, never by a search through the text. A file is read
// once, line by line, up to the size the list imports read; each name is
// found through an index made once, so an export is linear in the file.
class QBListFile {
public:
    // The timer header line, field for field as QuickBooks writes it.
    static const QString kTimerHeader;

    // What a check of a would-be list file found.
    enum class Check { Ok, Unreadable, NotFromQuickBooks, MissingLists, TooLarge };

    // One record line as the file has it, without its line end: a place in
    // the file's bytes, held once by the list file, whose fields (the record
    // type first) are decoded when asked for. A record lives as long as the
    // list file it came from (or a copy of it).
    class Record {
    public:
        // The line's text.
        [[nodiscard]] QString Line() const;
        // The record type, in the file's letter case.
        [[nodiscard]] QString Type() const;
        // The field at that place (0 is the record type); empty past the end.
        [[nodiscard]] QString FieldAt(qsizetype index) const;
        [[nodiscard]] QStringList Fields() const { return Line().split(QLatin1Char('\t')); }
        // A record of one line of UTF-8 text held by the caller, which keeps
        // the bytes for as long as the record is used.
        [[nodiscard]] static Record OverUtf8(const QByteArray& line) { return {line.constData(), line.size(), true}; }

    private:
        friend class QBListFile;
        Record(const char* data, qsizetype size, bool utf8) : m_data(data), m_size(int(size)), m_utf8(utf8) {}
        [[nodiscard]] QString decode(qsizetype from, qsizetype size) const;

        const char* m_data;
        int m_size;
        // The file's bytes are UTF-8 (a list file made from a text), else
        // Windows-1252 as QuickBooks writes them.
        bool m_utf8;
    };

    QBListFile() = default;
    // The list file of that text (line ends already one kind or not).
    explicit QBListFile(const QString& text);

    // Reads and parses the file, as Windows-1252, in one pass; false when it
    // cannot be read or is larger than the list imports read
    // (ListImporter::kMaxListFileBytes). LoadCheck then says why, or what
    // the file's check found.
    bool Load(const QString& path);
    // What the check of the text or file read found (CheckText's answer).
    [[nodiscard]] Check LoadCheck() const { return m_check; }

    // Whether the text holds the timer header and the customer, service
    // item and employee headers that the export needs, in that order of
    // checking; the first one missing decides.
    [[nodiscard]] static Check CheckText(const QString& text);
    // The same for a file, read as Windows-1252 (Load's check).
    [[nodiscard]] static Check CheckQBListFile(const QString& path);
    // What the user is told when a check fails; empty for Ok and Unreadable.
    [[nodiscard]] static QString CheckMessage(Check check);

    // Whether the file's first nine characters are "!TIMERHDR" (any case):
    // the quick test of the QuickBooks export panel.
    [[nodiscard]] static Check StartsAsTimerList(const QString& path);

    // Bytes of a list file as text, every line end made "\n".
    [[nodiscard]] static QString ReadText(const QByteArray& bytes);
    // The list file of those bytes, read line by line as Windows-1252,
    // without the whole text decoded at once.
    [[nodiscard]] static QBListFile FromBytes(const QByteArray& bytes);

    // The fields of the line right after the timer header line (the whole
    // line equal to kTimerHeader); empty when there is no such header line
    // or nothing follows it.
    [[nodiscard]] QStringList TimerData() const { return m_timerData; }
    [[nodiscard]] bool HasTimerData() const { return m_hasTimerData; }

    // The header line of a record type ("CUST" gives the "!CUST" line) as
    // the file writes it, and its field names; empty when the file has none.
    [[nodiscard]] QString HeaderLine(const QString& type) const;
    [[nodiscard]] QStringList HeaderFields(const QString& type) const;

    // Names are found by the one rule of ListNames: the record spelled just
    // so first, else the one record of the same name; of two records of the
    // name spelled otherwise, neither.
    // The customer record whose NAME is the name; null when there is none.
    // A job's record (NAME "customer:job") never matches a customer.
    [[nodiscard]] const Record* FindCustomer(const QString& name) const;
    // The customer or job record whose NAME is "client:project", or the
    // client's own record for an empty project.
    [[nodiscard]] const Record* FindJob(const QString& client, const QString& project) const;
    // The job records of the client (NAME "client:..."), in file order.
    [[nodiscard]] std::vector<const Record*> GetJobsForClient(const QString& client) const;
    // The employee and service item records of that NAME; null when none.
    [[nodiscard]] const Record* GetEmployeeListings(const QString& name) const;
    [[nodiscard]] const Record* GetItemListings(const QString& name) const;
    // Every class record, in file order.
    [[nodiscard]] std::vector<const Record*> GetClassListings() const;
    // The TIMESTAMP of the first employee record; empty when there is none.
    [[nodiscard]] QString GetEmployeeTimeStamp() const;

    // The record's value of a field named by its type's header; empty when
    // the header has no such field or the record is shorter.
    [[nodiscard]] QString Field(const Record& record, const QString& column) const;

private:
    // Takes one line of the file's bytes (without its line end).
    void addLine(const char* data, qsizetype size);
    // Reads the bytes, held as the file's own, line by line; a CR, an LF or
    // CR LF ends a line.
    void readBytes();
    // Settles the check and the name indexes once every line is in.
    void finish();
    [[nodiscard]] const Record* findByName(const QString& type, const QString& name) const;
    [[nodiscard]] const std::vector<Record>* recordsOf(const QString& type) const;
    [[nodiscard]] qsizetype columnOf(const QString& type, const QString& column) const;

    // The file's bytes, which every record points into; never changed once
    // read, so its copies share them.
    QByteArray m_bytes;
    bool m_utf8 = false;
    // Record types in capitals; the first header line of each type counts.
    QHash<QString, std::vector<Record>> m_records;
    QHash<QString, Record> m_headers;
    QHash<QString, QStringList> m_headerFields;
    // Per record type, the hash of each record's NAME case-folded with the
    // record's place, ordered by hash and, within a hash, in file order; and
    // the same of the customer records of each client's jobs by the client's
    // name. A lookup compares the names the hash points to, so two names of
    // one hash never meet.
    using Places = std::vector<std::pair<size_t, qsizetype>>;
    QHash<QString, Places> m_byName;
    Places m_jobsOf;
    QStringList m_timerData;
    bool m_hasTimerData = false;
    bool m_afterTimerHeader = false;
    // What the lines seen so far hold of the check.
    bool m_seenTimerHeader = false;
    bool m_seenCustomers = false;
    bool m_seenItems = false;
    bool m_seenEmployees = false;
    Check m_check = Check::Unreadable;
};
