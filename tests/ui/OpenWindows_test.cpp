#include "ui/OpenWindows.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

// Stand-ins for the program's windows: the queries know them only by
// class name.
class DataViewWin : public QWidget {
    Q_OBJECT
};
class MainWindow : public QWidget {
    Q_OBJECT
};
class ReportWin : public QWidget {
    Q_OBJECT
};
class SpecialReportWin : public ReportWin {
    Q_OBJECT
};

TEST(OpenWindows, WindowQueriesFindTheFrontmostWindow)
{
    Globals::InstallWindowOrderTracker();
    EXPECT_EQ(Globals::DataViewWindow(), nullptr);
    EXPECT_FALSE(Globals::HasMain());

    DataViewWin first;
    DataViewWin second;
    MainWindow main;
    first.show();
    second.show();
    main.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Globals::HasMain());
    EXPECT_FALSE(Globals::HasReportWin());
    EXPECT_FALSE(Globals::HasListManager());
    EXPECT_FALSE(Globals::HasInvoiceWin());

    QApplication::setActiveWindow(&second);
    EXPECT_EQ(Globals::DataViewWindow(), &second);
    QApplication::setActiveWindow(&first);
    EXPECT_EQ(Globals::DataViewWindow(), &first);
    // Activating another kind of window keeps the order among the viewers.
    QApplication::setActiveWindow(&main);
    EXPECT_EQ(Globals::DataViewWindow(), &first);
    EXPECT_EQ(Globals::WindowsFrontToBack().front(), &main);

    first.close();
    EXPECT_EQ(Globals::DataViewWindow(), &second);
    main.close();
    EXPECT_FALSE(Globals::HasMain());

    // A window of a derived class counts.
    SpecialReportWin report;
    report.show();
    EXPECT_TRUE(Globals::HasReportWin());
}

#include "OpenWindows_test.moc"
