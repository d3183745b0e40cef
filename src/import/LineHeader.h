#pragma once

#include <QString>

// The header values of the file being read: each "H" line sets one of them,
// and they hold for the entry lines below until the same label comes again.
class LineHeader {
public:
    enum class Label { None, Client, User, Project, Other };

    explicit LineHeader(QString source) : FileSource(std::move(source)), SourceField(FileSource + QLatin1Char('\t')) {}

    // Reads one header line (its mark may be there or not); answers which
    // of the checked values it set, None when the line changed nothing.
    Label HandleHeaderLine(const QString& line);

    // The key of the project: client name, ":" and project name.
    [[nodiscard]] QString ProjectKey() const { return ClientName + QLatin1Char(':') + Project; }

    QString Address;
    QString ClientCode;
    QString ClientName;
    QString Contact;
    QString Custom;
    QString Estimate;
    QString FileSource;
    QString JobNum;
    QString POnum;
    QString Project;
    QString UserName;
    // What each entry of the file keeps of its source: the path and a tab.
    QString SourceField;
};
