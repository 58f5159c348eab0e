#pragma once
// A band inside an iteration that breaks when the value of its break field
// changes: printed at the top (high group) or at the bottom (low group) of
// each run of equal values, optionally starting a new export file named by
// FileName at each break.
#include "TRGCustomStructure.h"
#include "IRGUniqueNamePrefix.h"
#include "reportg/model/fields/TRGFieldReference.h"

#include <memory>

class TRGAlphaNumericParser;
class TRGCustomField;

enum TRGGroupType { rggtHighGroup, rggtLowGroup };

class TRGGroup : public TRGCustomStructure, public IRGUniqueNamePrefix
{
    DECLARE_CLASS(TRGGroup, TRGCustomStructure)
public:
    // CustomField (by name), FileName, GenerateNewFile, GroupType (always
    // written), ReserveHeight.
    static void PublishProperties(TPropertyPublisher<TRGGroup> &p);

    explicit TRGGroup(TComponent *owner);
    ~TRGGroup() override;

    // The break field. Nothing when unchanged; outside loading an iterate
    // field without iteration is ignored; raise ERGFieldError for an image
    // or a list-box field (the former field stays).
    TRGCustomField *CustomField() const { return m_field.Field(); }
    void SetCustomField(TRGCustomField *Field);
    // Owned.
    TRGAlphaNumericParser *FileName() const { return m_fileName.get(); }
    void SetFileName(const TRGAlphaNumericParser *value);
    bool GenerateNewFile() const { return m_generateNewFile; }
    void SetGenerateNewFile(bool value) { m_generateNewFile = value; }
    TRGGroupType GroupType() const { return m_groupType; }
    // A high group goes to the top of its container, a low one to the bottom.
    void SetGroupType(TRGGroupType value);
    bool ReserveHeight() const { return m_reserveHeight; }
    // True turns the structure's option on.
    void SetReserveHeight(bool value);
    // False clears ReserveHeight.
    void SetOption(bool value) override;

    QString UniqueNamePrefix() const override { return QStringLiteral("G"); }
    bool GetDefaultXMLIsExported() const override { return false; }

    int CountReferences() override;
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    TRGRefCustomFields *GetReferencedFields() override;

    void AssignPublishedProperties(const TRGCustomControl *source) override;
    bool IsEqualPublishedProperties(const TRGCustomControl *other) const override;

    // Then FileName binds the fields it names.
    void Loaded() override;

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    TRGFieldReference m_field;
    std::unique_ptr<TRGAlphaNumericParser> m_fileName;
    bool m_generateNewFile = false;
    TRGGroupType m_groupType = rggtHighGroup;
    bool m_reserveHeight = false;
};
