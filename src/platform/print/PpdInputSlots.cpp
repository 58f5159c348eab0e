#include "PpdInputSlots.h"

#include <QFile>

#include <cups/ppd.h>

#include <memory>

// The PPD functions are marked as old by libcups; a queue made from a PPD
// still answers through them only.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

struct PpdCloser
{
    void operator()(ppd_file_t *ppd) const { ppdClose(ppd); }
};

} // namespace

PaperSources ppdInputSlots(const QString &ppdFileName)
{
    const QByteArray path = QFile::encodeName(ppdFileName);
    if (path.isEmpty())
        return {};
    std::unique_ptr<ppd_file_t, PpdCloser> ppd(ppdOpenFile(path.constData()));
    if (!ppd)
        return {};
    const ppd_option_t *option = ppdFindOption(ppd.get(), "InputSlot");
    if (!option)
        return {};
    // The texts are Latin-1 unless the file says UTF-8; keywords are ASCII.
    const bool utf8 = qstricmp(ppd->lang_encoding, "UTF-8") == 0;
    PaperSources sources;
    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t &choice = option->choices[i];
        PaperSource source;
        source.Keyword = QString::fromLatin1(choice.choice);
        source.Name = utf8 ? QString::fromUtf8(choice.text) : QString::fromLatin1(choice.text);
        sources.append(source);
    }
    return sources;
}
