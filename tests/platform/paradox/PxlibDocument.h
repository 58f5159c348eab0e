#pragma once
// A pxlib document for the test writers: closed and deleted with its owner,
// its errors ignored (the writers check return codes instead).
extern "C" {
#include <paradox.h>
}
#include <memory>

struct PxlibDocumentDeleter
{
    void operator()(pxdoc_t *doc) const
    {
        PX_close(doc);
        PX_delete(doc);
    }
};
using PxlibDocument = std::unique_ptr<pxdoc_t, PxlibDocumentDeleter>;

inline void ignorePxlibErrors(pxdoc_t *, int, const char *, void *)
{
}
