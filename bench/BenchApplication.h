#pragma once

#include <QApplication>
#include <QtGlobal>

namespace BenchSupport {

// The application object a benchmark of windows and fonts needs, made once,
// on the offscreen platform unless another is named.
inline void EnsureApplication()
{
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "quillmark-bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

} // namespace BenchSupport
