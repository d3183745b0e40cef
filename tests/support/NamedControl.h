#pragma once

#include <QObject>
#include <QLatin1String>
#include <QtGlobal>
#include <stdexcept>
#include <string>

// A window's control found by its object name, as a test clicks it: the
// test fails (the exception names the control) when the window holds no
// control of that name and type.
template <class Control>
Control* NamedControl(const QObject* within, const char* name)
{
    Control* control = within ? within->findChild<Control*>(QLatin1String(name)) : nullptr;
    if (!control)
        throw std::runtime_error(std::string("no control named ") + name);
    return control;
}

// The control named name followed by the index ("cb" and 2: "cb2").
template <class Control>
Control* NamedControl(const QObject* within, const char* name, qsizetype index)
{
    const std::string indexed = name + std::to_string(index);
    return NamedControl<Control>(within, indexed.c_str());
}
