/*
 * Reads a small RTF string with a one-row table and a bold coloured run, then prints its dump and
 * the RTF written back, asserting nothing about either.
 */
#include "RtfTestSupport.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/RtfReader.h"
#include <QTextDocument>
#include <gtest/gtest.h>
#include <cstdio>

TEST(RtfSmoke, Dump)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\trowd\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row\\pard x {\\b\\cf1 y}\\par}";
    QTextDocument d;
    RtfReader::read(rtf, d);
    printf("%s\n", qPrintable(rtftest::dump(d)));
    printf("%s\n", RtfWriter::write(d).constData());
}
