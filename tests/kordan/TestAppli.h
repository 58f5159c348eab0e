#pragma once
// The application object a test runs under: over a folder and an interface
// the test holds (AppliScope), with both its own (TestAppli: a private
// temporary folder, ScriptedAppliUi unless told otherwise), or bare, with no
// interface installed, as the program has it before its first form
// (BareAppli). The interface is taken off before the application object
// goes, and that goes before its folder. The framework's forms are
// installed for the application object's life, as the program has them.
#include "kordan/ScriptedAppliUi.h"
#include "kordan/app/IKDAppliUi.h"
#include "kordan/app/kdAppli.h"
#include "kordan/forms/kdInstallForms.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace kdtest {

// An application object over a folder and an interface the test holds;
// the interface is taken off before the application object goes.
class AppliScope
{
public:
    AppliScope(const QString &folder, IKDAppliUi &ui, const QStringList &arguments = {})
        : m_appli(std::make_unique<TKDAppli>(arguments, folder))
    {
        m_appli->SetUi(&ui);
    }
    ~AppliScope() { m_appli->SetUi(nullptr); }
    AppliScope(const AppliScope &) = delete;
    AppliScope &operator=(const AppliScope &) = delete;

    TKDAppli &appli() const { return *m_appli; }

private:
    TKDInstalledForms m_forms;
    std::unique_ptr<TKDAppli> m_appli;
};

template <class Ui = ScriptedAppliUi>
class TestAppli
{
public:
    explicit TestAppli(const QStringList &arguments = {}, const QString &folder = QString())
        : folder(folder.isEmpty() ? dir.path() : folder), appli(std::make_unique<TKDAppli>(arguments, this->folder))
    {
        appli->SetUi(&ui);
    }
    ~TestAppli()
    {
        if (appli)
            appli->SetUi(nullptr);
    }
    TestAppli(const TestAppli &) = delete;
    TestAppli &operator=(const TestAppli &) = delete;

    // A new application object over the same folder and interface, which
    // reads its folder's files again; the old one goes first (one
    // application object at a time).
    void renewAppli(const QStringList &arguments = {})
    {
        appli->SetUi(nullptr);
        appli.reset();
        appli = std::make_unique<TKDAppli>(arguments, folder);
        appli->SetUi(&ui);
    }

    QTemporaryDir dir;
    Ui ui;
    QString folder;
    TKDInstalledForms forms;
    std::unique_ptr<TKDAppli> appli;
};

// An application object with no interface, over a private temporary folder
// or the one given; the object goes before its folder.
class BareAppli
{
public:
    explicit BareAppli(const QStringList &arguments = {}, const QString &folder = QString())
        : appli(arguments, folder.isEmpty() ? dir.path() : folder)
    {
    }
    BareAppli(const BareAppli &) = delete;
    BareAppli &operator=(const BareAppli &) = delete;

    QTemporaryDir dir;
    TKDInstalledForms forms;
    TKDAppli appli;
};

} // namespace kdtest
