/*
 * Takes a rendered PDF to its finished form, adding an author and a background by one of three
 * ways. FinishFile copies the file when there is nothing to add, else asks appendedUpdate for
 * bytes to put after a copy, and falls back on finishWhole, which rewrites the document, when it
 * gets none. appendedUpdate therefore gives up without an error text: the reason a caller sees
 * comes from copyTo or finishWhole. The PDF library reports failure by throwing, which is caught
 * here and becomes false, nothing or -1. Backgrounds are read and their pages counted separately,
 * by ReadBackground and PageCount.
 */
#include "reports/output/ReportPDFFinisher.h"

#include "reports/engine/ReportTemplateFile.h"
#include "reports/output/PDFAppendedUpdate.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include <exception>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// The library reads from the buffer it is given and takes no copy, so bytes must outlive pdf and
// whatever is still read through it. Bytes that are no PDF make this throw, so callers keep it
// inside a try.
void readInto(QPDF& pdf, const char* name, const QByteArray& bytes)
{
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile(name, bytes.constData(), size_t(bytes.size()));
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Any PDF finished by reading it whole into the PDF library and writing it
// again: the author in its information, the background laid under its
// pages.
bool finishWhole(const QString& rendered, const QString& target, const QString& author, const QByteArray& background,
                 bool firstPageOnly, QString* error)
{
    try {
        QPDF doc;
        doc.setSuppressWarnings(true);
        const QByteArray renderedName = QFile::encodeName(rendered);
        doc.processFile(renderedName.constData());
        if (!author.isEmpty()) {
            QPDFObjectHandle trailer = doc.getTrailer();
            QPDFObjectHandle info = trailer.getKey("/Info");
            // A file without document information gives a null here. The new dictionary is made an
            // indirect object because the trailer has to refer to it by number.
            if (!info.isDictionary()) {
                info = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
                trailer.replaceKey("/Info", info);
            }
            info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(author.toStdString()));
        }
        // Declared outside the block below: the form copied from it may still fetch its stream
        // data from this document when the writer runs, so it has to live until then.
        QPDF under;
        if (!background.isEmpty()) {
            readInto(under, "background", background);
            std::vector<QPDFPageObjectHelper> sources = QPDFPageDocumentHelper(under).getAllPages();
            if (sources.empty())
                throw std::runtime_error("no page");
            // Copied once, before the loop, so that the pages share one form instead of carrying a
            // copy each.
            QPDFObjectHandle form = doc.copyForeignObject(sources.front().getFormXObjectForPage());
            std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(doc).getAllPages();
            for (size_t i = 0; i < pages.size() && !(firstPageOnly && i > 0); ++i) {
                QPDFPageObjectHelper& page = pages[i];
                // The true asks for the page's own copy when the resources are inherited or
                // shared; without it the name added below would show up in other pages' resources
                // too.
                QPDFObjectHandle resources = page.getAttribute("/Resources", true);
                if (!resources.isDictionary()) {
                    resources = QPDFObjectHandle::newDictionary();
                    page.getObjectHandle().replaceKey("/Resources", resources);
                }
                if (!resources.getKey("/XObject").isDictionary())
                    resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
                int suffix = 0;
                // A name the page does not use yet, so that no XObject of its own is replaced.
                const std::string name = resources.getUniqueResourceName("/QMBackground", suffix);
                resources.getKey("/XObject").replaceKey(name, form);
                // The three flags undo the page's own rotation and scaling, and let the form
                // shrink or grow to fit the trim box.
                const std::string place = page.placeFormXObject(
                    form, name, page.getTrimBox().getArrayAsRectangle(), true, true, true);
                // The last argument puts this stream before the page's own contents, so the
                // background is painted first and lies under them. The q and Q keep its changes to
                // the graphics state from reaching those contents.
                page.addPageContents(QPDFObjectHandle::newStream(&doc, "q\n" + place + "\nQ\n"), true);
            }
        }
        // The writer keeps the name it is given, not a copy.
        const QByteArray targetName = QFile::encodeName(target);
        QPDFWriter writer(doc, targetName.constData());
        writer.setStaticID(false);
        writer.write();
        return true;
    } catch (const std::exception& e) {
        setError(error, QString::fromStdString(e.what()));
        return false;
    }
}

// The rendered file copied to target, the update added to its end.
bool copyTo(const QString& rendered, const QString& target, const QByteArray& update, QString* error)
{
    // QFile::copy refuses to overwrite, so an earlier target has to go first. It is not brought
    // back if the copy then fails.
    QFile::remove(target);
    bool written = QFile::copy(rendered, target);
    if (written && !update.isEmpty()) {
        QFile out(target);
        // Writes are buffered, so a full count from write proves little on a full disk: the flush,
        // and the error state after close, are checked as well.
        written = out.open(QIODevice::WriteOnly | QIODevice::Append) && out.write(update) == update.size()
                  && out.flush();
        out.close();
        written = written && out.error() == QFileDevice::NoError;
    }
    if (written)
        return true;
    // A target cut short is removed, so that a failure leaves no half-written document behind.
    QFile::remove(target);
    setError(error, QStringLiteral("the file could not be written"));
    return false;
}

QByteArray real(double value)
{
    QByteArray text = QByteArray::number(value, 'f', 9);
    // No exponent, and no more digits than the value has.
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text == "-0" ? QByteArray("0") : text;
}

// A matrix of the PDF form [a b c d e f].
struct Matrix {
    // The default is the identity. A point (x, y) goes to (a x + c y + e, b x + d y + f).
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // This one, then next.
    [[nodiscard]] Matrix then(const Matrix& n) const
    {
        // The order matters. Doubling and then moving by 10 gives e = 10 and takes x = 3 to 16;
        // moving by 10 and then doubling gives e = 20 and takes it to 26.
        return {a * n.a + b * n.c, a * n.b + b * n.d, c * n.a + d * n.c,
                c * n.b + d * n.d, e * n.a + f * n.c + n.e, e * n.b + f * n.d + n.f};
    }
};

// The objects of the background's first page written into the update: the
// page as a form, numbered as the stand-in it replaces, and every object it
// uses, numbered anew. Page objects are never taken along.
class FormCopy {
public:
    explicit FormCopy(PDFAppendedUpdate& update) : m_update(update) {}

    void Write(QPDFObjectHandle form, int number, const Matrix& matrix)
    {
        QByteArray text = "<<";
        QPDFObjectHandle dict = form.getDict();
        for (const std::string& key : dict.getKeys()) {
            // The content is decoded and packed anew below, so its old length and filters no
            // longer hold, and the matrix is replaced by the caller's.
            if (key == "/Length" || key == "/Filter" || key == "/DecodeParms" || key == "/Matrix")
                continue;
            entry(text, key, dict.getKey(key));
        }
        text += " /Matrix [" + real(matrix.a) + ' ' + real(matrix.b) + ' ' + real(matrix.c) + ' '
                + real(matrix.d) + ' ' + real(matrix.e) + ' ' + real(matrix.f) + ']';
        // The form is drawn where the rendering had set its own colours:
        // it starts from the colours a page starts with.
        std::shared_ptr<Buffer> content = form.getStreamData(qpdf_dl_generalized);
        QByteArray data("0 g 0 G\n");
        data.append(reinterpret_cast<const char*>(content->getBuffer()), qsizetype(content->getSize()));
        // qCompress puts four bytes of length before the zlib data; FlateDecode expects the zlib
        // data alone.
        const QByteArray packed = qCompress(data).mid(4);
        text += " /Filter /FlateDecode /Length " + QByteArray::number(packed.size()) + " >>\nstream\n" + packed
                + "\nendstream";
        m_update.SetObject(number, text);
        // Writing one object can add more to the list, so it is worked off until empty. The entry
        // is copied out and popped first, as a growing vector would invalidate a reference into
        // it. It ends because an object is queued only when it gets its number.
        while (!m_waiting.empty()) {
            auto [handle, own] = m_waiting.back();
            m_waiting.pop_back();
            m_update.SetObject(own, object(handle));
        }
    }

private:
    QByteArray object(QPDFObjectHandle handle)
    {
        if (!handle.isStream()) {
            QByteArray text;
            // Calls direct and not write: the handle is itself indirect, and write would put a
            // reference to the object where its content belongs.
            direct(text, handle);
            return text;
        }
        QByteArray text = "<<";
        QPDFObjectHandle dict = handle.getDict();
        for (const std::string& key : dict.getKeys())
            if (key != "/Length")
                entry(text, key, dict.getKey(key));
        // The stream is taken as stored, still packed, so its filter entries stay valid and are
        // kept. Only the length is written anew, as a plain number, since the old one may refer to
        // another object.
        std::shared_ptr<Buffer> raw = handle.getRawStreamData();
        text += " /Length " + QByteArray::number(qulonglong(raw->getSize())) + " >>\nstream\n";
        text.append(reinterpret_cast<const char*>(raw->getBuffer()), qsizetype(raw->getSize()));
        return text + "\nendstream";
    }

    void entry(QByteArray& text, const std::string& key, QPDFObjectHandle value)
    {
        // In a PDF dictionary a null value means the same as no entry.
        if (value.isNull())
            return;
        // The keys come with their escapes resolved; unparse puts them back, so that a name with a
        // space, such as "/A B", is written "/A#20B".
        text += ' ' + QByteArray::fromStdString(QPDFObjectHandle::newName(key).unparse()) + ' ';
        write(text, value);
    }

    // Writes a value as it stands inside another object: a direct one in place, an indirect one as
    // a reference under its new number.
    void write(QByteArray& text, QPDFObjectHandle value)
    {
        if (!value.isIndirect()) {
            direct(text, value);
            return;
        }
        // A page (or the page tree) stays behind: a form names none.
        if (value.isDictionary()) {
            QPDFObjectHandle type = value.getKey("/Type");
            // Following such a link would lead through the page tree to the background's other
            // pages and all they use.
            if (type.isName() && (type.getName() == "/Page" || type.getName() == "/Pages")) {
                text += "null";
                return;
            }
        }
        const QPDFObjGen id = value.getObjGen();
        auto known = m_numbers.find(id);
        if (known == m_numbers.end()) {
            // The number is given before the object is written, which lets objects refer to each
            // other in a circle. If A gets 12 and names B, B gets 13, and B's mention of A finds
            // 12 and queues nothing.
            known = m_numbers.emplace(id, m_update.NewObject()).first;
            m_waiting.emplace_back(value, known->second);
        }
        text += QByteArray::number(known->second) + " 0 R";
    }

    // Containers are taken apart here so that references nested in them pass through write and are
    // renumbered.
    void direct(QByteArray& text, QPDFObjectHandle value)
    {
        if (value.isDictionary()) {
            text += "<<";
            for (const std::string& key : value.getKeys())
                entry(text, key, value.getKey(key));
            text += " >>";
        } else if (value.isArray()) {
            text += '[';
            for (int i = 0; i < value.getArrayNItems(); ++i) {
                if (i > 0)
                    text += ' ';
                write(text, value.getArrayItem(i));
            }
            text += ']';
        } else {
            // Only values that hold no others reach this: unparse on a container would keep the
            // background's own object numbers, which mean something else in the rendered file.
            text += QByteArray::fromStdString(value.unparse());
        }
    }

    PDFAppendedUpdate& m_update;
    // From an object of the background to its number in the update.
    std::map<QPDFObjGen, int> m_numbers;
    // Objects that have a number but are not written yet.
    std::vector<std::pair<QPDFObjectHandle, int>> m_waiting;
};

// The number of the stand-in's image among the objects written in bytes:
// the last image there (a clear image's mask comes before it), of one dot.
std::optional<int> standInObject(const QByteArray& bytes)
{
    static const QRegularExpression head(QStringLiteral("(?:^|[\\r\\n])(\\d+) (\\d+) obj"));
    std::optional<int> found;
    // Latin-1 makes one character of each byte, so the match positions serve as byte positions in
    // bytes.
    auto it = head.globalMatch(QString::fromLatin1(bytes));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const std::optional<PDFAppendedUpdate::Entries> entries =
            PDFAppendedUpdate::DictionaryEntries(bytes.mid(m.capturedEnd(0)));
        // Packed stream data can look like the head of an object by chance; what has no readable
        // dictionary after it is passed over.
        if (!entries)
            continue;
        QMap<QByteArray, QByteArray> keys;
        for (const auto& [key, value] : *entries)
            keys.insert(key, value.simplified());
        // A later match replaces an earlier one. One of a generation other than 0 leaves nothing
        // found, as the update works with object numbers alone and writes its references with
        // generation 0.
        if (keys.value("/Subtype") == "/Image" && keys.value("/Width") == "1" && keys.value("/Height") == "1"
            && !keys.contains("/ImageMask"))
            found = m.captured(2) == QLatin1String("0") ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
    }
    return found;
}

// The update that finishes a rendering of this program; nothing when the
// file is not as this program renders (it is then finished whole).
std::optional<QByteArray> appendedUpdate(QFile& file, const QString& author, const QByteArray& background,
                                         const ReportPDFFinisher::StandIn& standIn)
{
    if (!background.isEmpty() && !standIn.Drawn())
        return std::nullopt;
    PDFAppendedUpdate update;
    if (!update.Read(file))
        return std::nullopt;
    if (!author.isEmpty()) {
        // The document information as rendered, with the author.
        PDFAppendedUpdate::Entries info;
        if (const std::optional<int> old = update.TrailerObject("/Info")) {
            const std::optional<QByteArray> text = update.ObjectText(file, *old);
            const std::optional<PDFAppendedUpdate::Entries> entries =
                text ? PDFAppendedUpdate::DictionaryEntries(*text) : std::nullopt;
            // Information that is there but cannot be read ends the attempt; going on would drop
            // its entries, such as the title, from the finished file.
            if (!entries)
                return std::nullopt;
            info = *entries;
        }
        // A dictionary may not hold a key twice, so an author already there makes way for the new
        // one.
        info.removeIf([](const auto& entry) { return entry.first == "/Author"; });
        info.append({"/Author", PDFAppendedUpdate::TextString(author)});
        QByteArray text = "<<";
        for (const auto& [key, value] : info)
            text += ' ' + key + ' ' + value;
        // The information gets a new object and the trailer is pointed at it; the old object stays
        // in the file unused.
        const int number = update.NewObject();
        update.SetObject(number, text + " >>");
        update.SetTrailerEntry("/Info", QByteArray::number(number) + " 0 R");
    }
    if (!background.isEmpty()) {
        if (!file.seek(standIn.from))
            return std::nullopt;
        const std::optional<int> standInNumber = standInObject(file.read(standIn.to - standIn.from));
        if (!standInNumber)
            return std::nullopt;
        try {
            QPDF under;
            readInto(under, "background", background);
            std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(under).getAllPages();
            if (pages.empty())
                return std::nullopt;
            QPDFObjectHandle form = pages.front().getFormXObjectForPage();
            // The form's box, where its own matrix puts it, fitted into the
            // page (its shape kept, centred) and then into the stand-in's
            // square of one unit, which the page draws over the whole page.
            Matrix own;
            // A form without a matrix of six numbers keeps the identity.
            QPDFObjectHandle m = form.getDict().getKey("/Matrix");
            if (m.isArray() && m.getArrayNItems() == 6) {
                own = {m.getArrayItem(0).getNumericValue(), m.getArrayItem(1).getNumericValue(),
                       m.getArrayItem(2).getNumericValue(), m.getArrayItem(3).getNumericValue(),
                       m.getArrayItem(4).getNumericValue(), m.getArrayItem(5).getNumericValue()};
            }
            QPDFObjectHandle box = form.getDict().getKey("/BBox");
            if (!box.isArray() || box.getArrayNItems() != 4)
                return std::nullopt;
            const double x[2] = {box.getArrayItem(0).getNumericValue(), box.getArrayItem(2).getNumericValue()};
            const double y[2] = {box.getArrayItem(1).getNumericValue(), box.getArrayItem(3).getNumericValue()};
            double left = 0, right = 0, bottom = 0, top = 0;
            // Runs over the box's corners: i % 2 picks the x and i / 2 the y, so i = 2 is x[0]
            // with y[1]. All four are needed because the matrix may turn the box, after which two
            // opposite corners need not give its bounds. The first corner starts the bounds, as 0
            // might lie outside them.
            for (int i = 0; i < 4; ++i) {
                const double px = own.a * x[i % 2] + own.c * y[i / 2] + own.e;
                const double py = own.b * x[i % 2] + own.d * y[i / 2] + own.f;
                left = i == 0 ? px : std::min(left, px);
                right = i == 0 ? px : std::max(right, px);
                bottom = i == 0 ? py : std::min(bottom, py);
                top = i == 0 ? py : std::max(top, py);
            }
            const double width = right - left;
            const double height = top - bottom;
            const double pageWidth = standIn.page.width();
            const double pageHeight = standIn.page.height();
            // Also keeps the divisions below from meeting a zero.
            if (width <= 0 || height <= 0)
                return std::nullopt;
            const double scale = std::min(pageWidth / width, pageHeight / height);
            // A box from (0, 0) to (200, 100) on a page of 400 by 400 gets scale 2, the lesser of
            // 2 and 4. Both factors are 2 / 400 = 0.005, the shift across is 0 and the shift up is
            // (400 - 200) / 2 / 400 = 0.25, so the box fills the unit square from 0.25 to 0.75 in
            // height.
            const Matrix fit{scale / pageWidth,
                             0,
                             0,
                             scale / pageHeight,
                             (-left * scale + (pageWidth - scale * width) / 2) / pageWidth,
                             (-bottom * scale + (pageHeight - scale * height) / 2) / pageHeight};
            // The form's own matrix comes first, since the bounds that fit starts from were
            // measured after it.
            FormCopy(update).Write(form, *standInNumber, own.then(fit));
        } catch (const std::exception&) {
            // Objects already set are dropped with the local update, so a failure halfway leaves
            // no trace in the result.
            return std::nullopt;
        }
    }
    // The update will stand right after the file's present bytes, so it is made for that length.
    return update.Bytes(file.size());
}

} // namespace

// standInObject finds this image by its width and height of 1; another size here would send each
// background through finishWhole.
QImage ReportPDFFinisher::StandInImage()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

bool ReportPDFFinisher::FinishFile(const QString& rendered, const QString& target, const QString& author,
                                   const QByteArray& background, bool firstPageOnly, QString* error)
{
    // An empty StandIn does not count as drawn, so a background is laid by finishWhole, while an
    // author alone can still be added as an update.
    return FinishFile(rendered, target, author, background, firstPageOnly, StandIn{}, error);
}

bool ReportPDFFinisher::FinishFile(const QString& rendered, const QString& target, const QString& author,
                                   const QByteArray& background, bool firstPageOnly, const StandIn& standIn,
                                   QString* error)
{
    // With nothing to add the rendered document is the finished one: it is
    // copied as it is, not read whole into the PDF library's objects (which
    // grow with the page count) and written again.
    if (author.isEmpty() && background.isEmpty())
        return copyTo(rendered, target, QByteArray(), error);
    std::optional<QByteArray> update;
    {
        // The block closes the file before it is copied or opened again by name. A file that does
        // not open leaves update empty, and finishWhole then gives the reason.
        QFile file(rendered);
        if (file.open(QIODevice::ReadOnly))
            update = appendedUpdate(file, author, background, standIn);
    }
    if (update)
        return copyTo(rendered, target, *update, error);
    return finishWhole(rendered, target, author, background, firstPageOnly, error);
}

QByteArray ReportPDFFinisher::ReadBackground(const QString& path, QString* error)
{
    SafeFile::BoundedRead read = ReportTemplateFile::ReadReferencedFile(path);
    if (!read.Ok()) {
        setError(error, QStringLiteral("not a regular file of accepted size"));
        return {};
    }
    const QByteArray bytes = std::move(read.bytes);
    const int pages = PageCount(bytes, kMaxBackgroundPages);
    // PageCount answers 1001 for anything over 1000 pages, so this test also covers trees it did
    // not walk to the end.
    if (pages > kMaxBackgroundPages) {
        setError(error, TooManyPagesText());
        return {};
    }
    // Covers both -1, for bytes that do not read, and 0, for a tree without pages.
    if (pages < 1) {
        setError(error, QStringLiteral("not a PDF with a page"));
        return {};
    }
    return bytes;
}

QString ReportPDFFinisher::TooManyPagesText()
{
    return QStringLiteral("it lists more than %1 pages").arg(kMaxBackgroundPages);
}

int ReportPDFFinisher::PageCount(const QByteArray& pdf)
{
    try {
        QPDF doc;
        readInto(doc, "count", pdf);
        // Lists all pages to count them, so its cost grows with the document; the form with a
        // limit is for files of unknown size.
        return int(QPDFPageDocumentHelper(doc).getAllPages().size());
    } catch (const std::exception&) {
        return -1;
    }
}

int ReportPDFFinisher::PageCount(const QByteArray& pdf, int limit)
{
    try {
        QPDF doc;
        readInto(doc, "count", pdf);
        QPDFObjectHandle root = doc.getRoot().getKey("/Pages");
        if (!root.isDictionary())
            return -1;
        // The count the tree claims settles a large tree at once; a tree
        // that claims less than it lists is still walked only until it
        // passes the limit.
        QPDFObjectHandle claimed = root.getKey("/Count");
        if (claimed.isInteger() && claimed.getIntValue() > limit)
            return limit + 1;
        int pages = 0;
        // Nodes already met: a tree whose kids lead back up is walked once.
        std::set<QPDFObjGen> seen;
        std::vector<QPDFObjectHandle> waiting{root};
        while (!waiting.empty()) {
            QPDFObjectHandle node = waiting.back();
            waiting.pop_back();
            // Direct nodes have no object number to remember, and need none: a way back up the
            // tree has to pass through an indirect one.
            if (node.isIndirect() && !seen.insert(node.getObjGen()).second)
                continue;
            if (!node.isDictionary())
                continue;
            QPDFObjectHandle kids = node.getKey("/Kids");
            if (!kids.isArray()) {
                // A dictionary without a list of kids counts as a page, whatever its type says.
                if (++pages > limit)
                    return limit + 1;
                continue;
            }
            // Every kid is at least one page or one more node: a list
            // longer than what is left of the limit ends the walk unread.
            const int count = kids.getArrayNItems();
            // With a limit of 1000 and 990 pages counted, a list of 11 kids ends the walk. The
            // second test bounds the nodes met and waiting to 4000, for trees that have many nodes
            // and few pages.
            if (count > limit - pages || seen.size() + waiting.size() + size_t(count) > size_t(limit) * 4)
                return limit + 1;
            // Pushed from last to first, so that the first kid is taken next and pages are met in
            // reading order.
            for (int i = count - 1; i >= 0; --i)
                waiting.push_back(kids.getArrayItem(i));
        }
        return pages;
    } catch (const std::exception&) {
        return -1;
    }
}
