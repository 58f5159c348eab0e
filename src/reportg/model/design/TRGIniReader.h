#pragma once
// The design interface's interface file: an INI file listing the
// application's iterations and fields, read whole into memory.
#include "TRGReaderDesigning.h"

#include <memory>

class TMemIniFile;

class TRGIniReader : public TRGReaderDesigning
{
    DECLARE_CLASS(TRGIniReader, TRGReaderDesigning)
public:
    explicit TRGIniReader(TComponent *AOwner);
    ~TRGIniReader() override;

    // Reads the file unless it is the one open, then lists the top-level
    // iterations. Raise EIniFileException naming the file and the line for
    // a line that is no INI line.
    void SetFileName(const QString &Name);
    QString GetFileName() const;

protected:
    void ReadFields() override;
    void SelectIteration(const TRGInterfaceIteration &Iteration) override;
    void SetParentIteration(const QString &Name) override;

private:
    std::unique_ptr<TMemIniFile> m_file;
};
