#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <optional>

class QWidget;

// The date a date field stands for. A field shows its date in the short
// form, which may hold only two digits of the year; reading such a text back
// would move a date of another century into this one. So the field keeps the
// date it was given and hands it back for as long as its text has not
// changed since; once the text changes (typed, pasted, written by another
// control) the text is what counts and is read as typed dates are. Works on
// any text control TextControl knows.
class DateFieldMemory : public QObject {
    Q_OBJECT

public:
    // Shows the date in the field in the short form (empty for a null date)
    // and keeps it.
    static void Show(QWidget* field, const QDate& date);

    // The kept date of a field whose text has not changed since it was
    // shown; nothing otherwise.
    [[nodiscard]] static std::optional<QDate> Kept(const QWidget* field);

    // The field's date: the kept one, else its text read as a typed date.
    // False when the text is no date (date then stays as it was); an empty
    // field gives a null date.
    static bool Read(const QWidget* field, QDate& date);

    // The field's date as text that reads back as that very date: the kept
    // date with its year in full, else the text as it stands.
    [[nodiscard]] static QString ReadableText(const QWidget* field);

private:
    explicit DateFieldMemory(QWidget* field);
    [[nodiscard]] static DateFieldMemory* of(const QWidget* field);

    QDate m_date;
    bool m_changed = true;
    bool m_showing = false;
};
