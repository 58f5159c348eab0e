// streamdump: prints a component stream ("TPF0") as its text form (UTF-8).
//   streamdump FILE
// No class needs to be known. A damaged stream prints nothing on standard
// output, says on stderr which record or property is damaged and exits
// with status 1; a file that cannot be read exits with status 1 too.
#include "platform/component/ObjectText.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/TFileStream.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--"))) {
        err << "Usage : streamdump FICHIER\n"
               "Affiche un flux de composants (TPF0) sous sa forme texte.\n";
        return 2;
    }
    try {
        TFileStream file(args.first(), fmOpenRead | fmShareDenyWrite);
        const QString text = ObjectBinaryToText(file);
        QTextStream out(stdout);
        out.setEncoding(QStringConverter::Utf8);
        out << text;
    } catch (const Exception &e) {
        err << "streamdump : " << args.first() << " : " << e.Message() << '\n';
        return 1;
    }
    return 0;
}
