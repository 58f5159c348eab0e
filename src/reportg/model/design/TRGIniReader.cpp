/*
 * Lists iterations and fields described in an ini file. SetFileName opens the file and selects the
 * empty parent. SetParentIteration then reads iterations from the general section or from "%" plus
 * the parent's name, and ReadFields reads the current iteration's fields from "#" plus its name,
 * or from the unique fields' own section. What a piece of a value means depends on the section it
 * came from.
 */
#include "TRGIniReader.h"

#include "RGInterfaceFileValues.h"

#include "platform/rtl/MemIniFile.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace {

const QString iniIterationsSection = QStringLiteral("Iterations");
const QString iniYes = QStringLiteral("Y");

bool iniIsTopLevelListing(const QString &parent)
{
    return parent.isEmpty() || parent == rgEveryIterationParent;
}

// Kind of a field of the unique fields' section: detail or array by its
// flags, of no kind when it claims both.
TRGFieldKind iniUniqueSectionKind(const QStringList &pieces)
{
    // The comparison is exact, so "y" or a missing piece counts as no.
    const bool detail = rgInterfaceValuePiece(pieces, 5) == iniYes;
    const bool array = rgInterfaceValuePiece(pieces, 6) == iniYes;
    if (detail && array)
        return 0;
    if (detail)
        return rgfkDetail;
    if (array)
        return rgfkArray;
    return rgfkUnique;
}

} // namespace

TRGIniReader::TRGIniReader(TComponent *AOwner) : TRGReaderDesigning(AOwner) {}

TRGIniReader::~TRGIniReader() = default;

void TRGIniReader::SetFileName(const QString &Name)
{
    // The same name keeps the TMemIniFile already in memory, so later changes on disk are not
    // picked up; the selection still returns to the empty parent.
    if (!m_file || m_file->FileName() != Name)
        m_file = std::make_unique<TMemIniFile>(Name);
    SelectParentIteration(QString());
}

QString TRGIniReader::GetFileName() const
{
    return m_file ? m_file->FileName() : QString();
}

void TRGIniReader::SetParentIteration(const QString &Name)
{
    TRGReaderDesigning::SetParentIteration(Name);
    if (!m_file || Name == rgNotInitialisedParent)
        return;
    const bool topLevel = iniIsTopLevelListing(Name);
    const QString section = topLevel ? iniIterationsSection : QStringLiteral("%") + Name;
    TStringList keys;
    m_file->ReadSection(section, keys);
    for (int i = 0; i < keys.Count(); ++i) {
        const QStringList pieces = rgInterfaceValuePieces(m_file->ReadString(section, keys[i], QString()));
        // Only the empty parent asks for "Y" in piece 1: "Clients=Liste|Y" is listed there, while
        // "Lignes=Suite|N" needs rgEveryIterationParent. In a "%" section the same piece is the
        // description.
        if (Name.isEmpty() && rgInterfaceValuePiece(pieces, 1) != iniYes)
            continue;
        TRGInterfaceIteration iteration;
        iteration.IterationName = keys[i];
        if (topLevel) {
            iteration.Description = rgInterfaceValuePiece(pieces, 0);
        } else {
            iteration.IterationAlias = rgInterfaceValuePiece(pieces, 0);
            iteration.Description = rgInterfaceValuePiece(pieces, 1);
        }
        Iterations().Add(iteration);
    }
    // The unique fields' entry is added even if the file has no key for it, with an empty
    // description. The IndexOf test avoids a second entry when the loop above has already listed
    // it.
    if ((Filter() & rgrfUniqueFields) && Iterations().IndexOf(rgUniqueFieldsIteration) < 0) {
        const QString uniqueSection = topLevel ? iniIterationsSection : QStringLiteral("~") + Name;
        const QStringList pieces =
            rgInterfaceValuePieces(m_file->ReadString(uniqueSection, rgUniqueFieldsIteration, QString()));
        TRGInterfaceIteration unique;
        unique.IterationName = rgUniqueFieldsIteration;
        if (topLevel) {
            unique.Description = rgInterfaceValuePiece(pieces, 0);
        } else {
            unique.IterationAlias = rgInterfaceValuePiece(pieces, 0);
            unique.Description = rgInterfaceValuePiece(pieces, 1);
        }
        Iterations().Add(unique);
    }
}

void TRGIniReader::SelectIteration(const TRGInterfaceIteration &Iteration)
{
    if (ParentIteration() != Iteration.IterationName)
        SelectParentIteration(Iteration.IterationName);
}

void TRGIniReader::ReadFields()
{
    if (!m_file)
        return;
    const QString iterationName = CurrentIteration().IterationName;
    // The comparison ignores case, and the section is then named by the constant, not by the
    // iteration's own spelling.
    const bool unique = AnsiCompareText(iterationName, rgUniqueFieldsIteration) == 0;
    // The "$" section only decides which keys are kept; the values still come from the "#"
    // section. For "Clients", a field Nom must be a key in both "#Clients" and "$Clients". Unique
    // fields are not filtered this way.
    const bool sortOnly = !unique && (Filter() & rgrfSortFields);
    const QString section = unique ? rgUniqueFieldsIteration : QStringLiteral("#") + iterationName;
    const QString sortSection = QStringLiteral("$") + iterationName;
    TStringList keys;
    m_file->ReadSection(section, keys);
    for (int i = 0; i < keys.Count(); ++i) {
        if (sortOnly && !m_file->ValueExists(sortSection, keys[i]))
            continue;
        const QStringList pieces = rgInterfaceValuePieces(m_file->ReadString(section, keys[i], QString()));
        TRGInterfaceField field;
        rgReadInterfaceFieldPieces(pieces, field);
        field.Name = keys[i];
        field.IterationPath = iterationName;
        field.FieldKind = unique ? iniUniqueSectionKind(pieces) : sortOnly ? rgfkSortField : rgfkIterate;
        Fields().Add(field);
        // Set for each field because kinds can differ within the unique fields' section; the last
        // field read decides, and an empty section leaves the earlier value.
        SetLastFieldKind(field.FieldKind);
    }
}
