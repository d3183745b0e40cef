#pragma once

#include <QColor>
#include <QString>

// The page of a report beside its grid (ReportLayout): the text and field
// fonts, the margins and section heights, the header line and the listing
// offsets, the column labels, page count and print date, page setup and
// background, the title box and the logo. A plain value: a copy shares
// nothing with the report it came from, and two are equal when every value
// is.
struct ReportPageLayout {
    // --- Page and text -----------------------------------------------------
    QString TextFont;
    int FontSize = 0;
    int ColumnTextLeading = 0;
    QString FieldFont;
    int FieldSize = 0;
    int LeftMargin = 0;
    int BodyLabelLeft = 0;
    int HeaderHeight = 0;
    int FooterHeight = 0;
    bool HeaderOnFirstPageOnly = false;
    bool ShowHeaderLine = false;
    int HeaderLineWidth = 0;
    QColor HeaderLineColor{Qt::black};
    int FirstGroupOffset = 0;
    int InterProjectOffset = 0;
    bool IncludeColumnLabels = false;
    QColor ColumnLabelTextColor{Qt::black};
    bool ShowLabels = false;
    int PageCountType = 0;
    int PrintDateType = 0;
    // The page setup as PageSetupText writes it.
    QString PageSetupString;
    // Absolute path of the picture or PDF drawn behind the pages; empty: none.
    QString BackgroundFile;
    bool BackgroundOnFirstPageOnly = false;

    // --- Title box and logo ------------------------------------------------
    QString ReportTitle;
    int TitleLeft = 0;
    int TitleTop = 0;
    int TitleWidth = 0;
    int TitleHeight = 0;
    QString TitleFont;
    int TitleSize = 0;
    bool TitleBold = false;
    bool TitleItalic = false;
    bool TitleUnderline = false;
    QColor TitleTextColor{Qt::black};
    int TitleLineSpacing = 0;
    int TitleAlign = 0;
    bool TitleBackFill = false;
    QColor TitleFillColor{Qt::black};
    int TitleLineWidth = 0;
    QColor TitleLineColor{Qt::black};
    // Absolute path of the logo picture; empty: no logo.
    QString LogoFile;
    int LogoLeft = 0;
    int LogoTop = 0;
    int LogoScale = 0;
    int LogoLayer = 0;

    bool operator==(const ReportPageLayout&) const = default;
};
