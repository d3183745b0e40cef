#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QString>
#include <optional>

class VCard;

// The program's address book: a folder of vCard 3.0 files, one file per
// person record, each named by the record's id (never by a person's or a
// client's name). The folder is given by the caller.
class AddressBook {
public:
    struct Record {
        QString id;            // the file's name without ".vcf"
        QString filePath;
        int card = 0;          // which card of the file, from 0
        QString first;         // given names (second field of N)
        QString last;          // family name (first field of N)
        QString organization;  // first field of ORG
        QString formattedName; // FN
    };

    // Which file a failed write concerned and why, as the file device
    // gave it.
    struct WriteFault {
        QString path;
        QFileDevice::FileError error = QFileDevice::NoError;
        QString text;
    };

    explicit AddressBook(QString folder) : m_folder(std::move(folder)) {}

    [[nodiscard]] const QString& Folder() const { return m_folder; }

    // Every card of the folder, in file-name order and in their order within
    // a file, from each readable ".vcf" file (any letter case). A missing
    // folder holds none.
    [[nodiscard]] QList<Record> Records() const;
    // The records of the cards of one file, as Records lists them.
    [[nodiscard]] static QList<Record> CardRecords(const QList<VCard>& cards, const QString& id,
                                                   const QString& filePath);

    // The records whose first name, last name and organisation each contain
    // the text given, letter case ignored. An empty text is contained in
    // every value, a missing property reads as empty.
    [[nodiscard]] QList<Record> Search(const QString& first, const QString& last, const QString& organization) const;

    // Whether the text can name a record: 1 to 64 ASCII letters, digits, "-"
    // and "_", so that a record's file always stays inside the folder.
    [[nodiscard]] static bool IsValidID(const QString& id);

    // A fresh id for a new record.
    [[nodiscard]] static QString NewID();

    // Writes the card as the record with that id ("<id>.vcf"), replacing the
    // record's earlier card, and makes the folder when needed. False for an
    // id that cannot name a record or when the file could not be written
    // completely; the earlier card is then kept as it was.
    bool Write(const QString& id, const VCard& card, WriteFault* fault = nullptr) const;

    // Writes the card in place of the first of the cards given and removes
    // the others (cards as Records lists them), leaving every other card of
    // their files as it was; a file left with no card is deleted. The file
    // of the first card is written before anything is removed. False when
    // a file could not be read or written, or no longer holds the card
    // named; what was not yet written is then kept as it was.
    bool ReplaceCards(const QList<Record>& cards, const VCard& replacement, WriteFault* fault = nullptr) const;
    // The text of a file once its cards are changed as ReplaceCards changes
    // them: each card named (by its place in the file, from 0) true gets the
    // replacement, false is removed, and every other byte stays. None when a
    // card named is not in the text.
    [[nodiscard]] static std::optional<QByteArray> ReplacedText(const QByteArray& bytes, const QMap<int, bool>& change,
                                                                const VCard& replacement);

    // Deletes the record with that id. False for an id that cannot name a
    // record, or a record that exists and could not be deleted.
    bool Remove(const QString& id) const;

    // The first card of the record with that id; none when the id cannot
    // name a record, the record does not exist or holds no card.
    [[nodiscard]] std::optional<VCard> Read(const QString& id) const;

    // The people of the folder for an import, in file-name order: every
    // card of every readable ".vcf" file (any letter case), a file larger
    // than kMaxCardBytes skipped whole (its file name then added to
    // leftOut, when given, so that the caller can tell it). Each card keeps
    // only what makes a client (kPersonProperties and the labels of its
    // grouped lines): pictures, sounds, keys and unknown properties are
    // dropped. A missing folder holds none.
    [[nodiscard]] QList<VCard> People(QStringList* leftOut = nullptr) const;

    // The properties People keeps.
    static const QStringList& PersonProperties();
    // What People keeps of a card.
    [[nodiscard]] static VCard PersonOf(const VCard& card);

    // Cards larger than this are not person records and are skipped.
    static constexpr qint64 kMaxCardBytes = 1024 * 1024;

private:
    QString m_folder;
};
