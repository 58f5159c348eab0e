#pragma once
// The settings of a text export of a dataset, kept by the grid printing
// data module. No export operation exists in this program: the component
// only holds what a caller set and computes the file name.
#include "TExportOptions.h"

#include "platform/component/Component.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDataSet;
class TMemoryStream;

class TWqdExport;

using TWqdBeforeExportEvent = std::function<void(TObject *Sender, TExportOptions &Options, QString &FileName)>;
using TWqdAfterExportEvent = std::function<void(TObject *Sender, const TExportOptions &Options, const QString &FileName)>;
using TWqdNotifyEvent = std::function<void(TObject *Sender)>;
using TWqdTradFieldEvent = std::function<void(TObject *Sender, const QString &FieldName, QString &Value)>;
using TWqdFormatStreamEvent = std::function<void(TMemoryStream *aFlux)>;

class TWqdCustomExport : public TComponent
{
    DECLARE_CLASS(TWqdCustomExport, TComponent)
public:

    // Options: no file suffix, variable records, overriding, with a header.
    explicit TWqdCustomExport(TComponent *owner);
    ~TWqdCustomExport() override;

    bool DialogOnly() const { return m_dialogOnly; }
    void SetDialogOnly(bool value) { m_dialogOnly = value; }
    TExportOptions *Options() const { return m_options.get(); }
    // Copies value.
    void SetOptions(const TExportOptions *value);
    // The name set, moved into DefaultFolder when one is set and given the
    // suffix of the options when one is set ("." added unless the suffix
    // starts with one); empty when the name part is empty.
    QString FileName() const;
    void SetFileName(const QString &value) { m_fileName = value; }
    // The folder the file name is moved into; empty: the name as set.
    const QString &DefaultFolder() const { return m_defaultFolder; }
    void SetDefaultFolder(const QString &value) { m_defaultFolder = value; }
    const QStringList &EditInfoList() const { return m_editInfoList; }
    // Copies value.
    void SetEditInfoList(const QStringList &value) { m_editInfoList = value; }
    const QString &ModelsIniFile() const { return m_modelsIniFile; }
    void SetModelsIniFile(const QString &value) { m_modelsIniFile = value; }
    TDataSet *OriginDataSet() const { return m_originDataSet; }
    // Forgotten when the dataset is freed.
    void SetOriginDataSet(TDataSet *value);

    TWqdBeforeExportEvent BeforeExport;
    TWqdNotifyEvent OnExport;
    TWqdAfterExportEvent AfterExport;
    TWqdTradFieldEvent OnTradField;
    TWqdFormatStreamEvent OnLoadFormatExport;
    TWqdFormatStreamEvent OnSaveFormatExport;

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    bool m_dialogOnly = false;
    std::unique_ptr<TExportOptions> m_options;
    QString m_fileName;
    QString m_defaultFolder;
    QStringList m_editInfoList;
    QString m_modelsIniFile;
    TDataSet *m_originDataSet = nullptr;
};

class TWqdExport : public TWqdCustomExport
{
    DECLARE_CLASS(TWqdExport, TWqdCustomExport)
public:
    using TWqdCustomExport::TWqdCustomExport;
};
