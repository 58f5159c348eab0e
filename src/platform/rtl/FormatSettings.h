#pragma once
// Regional settings as an explicit value. The process locale is never read
// or changed: routines take a TFormatSettings, or use the program's settings
// held here (French defaults), which the application object may adjust.
#include <QChar>
#include <QString>
#include <array>

struct TFormatSettings
{
    QChar DecimalSeparator = QLatin1Char(',');
    // The no-break space, 0xA0 in CP1252.
    QChar ThousandSeparator = QChar(0x00A0);
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QChar ListSeparator = QLatin1Char(';');
    QString ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    QString LongDateFormat = QStringLiteral("dddd d MMMM yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:mm");
    QString LongTimeFormat = QStringLiteral("hh:mm:ss");
    QString TimeAMString;
    QString TimePMString;
    QString CurrencyString = QStringLiteral("€");
    // 3 = "1 €"; 8 = "-1 €" (the platform's codes).
    int CurrencyFormat = 3;
    int NegCurrFormat = 8;
    int CurrencyDecimals = 2;
    // Two-digit years are read in the hundred years that begin this many years
    // before the current year. 0: the program's window, from CenturyPivot and
    // the current year (in 2026, 60-99 are 1960-1999 and 00-59 are 2000-2059).
    int TwoDigitYearCenturyWindow = 0;
    std::array<QString, 12> ShortMonthNames{
        QStringLiteral("janv."), QStringLiteral("févr."), QStringLiteral("mars"), QStringLiteral("avr."),
        QStringLiteral("mai"), QStringLiteral("juin"), QStringLiteral("juil."), QStringLiteral("août"),
        QStringLiteral("sept."), QStringLiteral("oct."), QStringLiteral("nov."), QStringLiteral("déc.")};
    std::array<QString, 12> LongMonthNames{
        QStringLiteral("janvier"), QStringLiteral("février"), QStringLiteral("mars"), QStringLiteral("avril"),
        QStringLiteral("mai"), QStringLiteral("juin"), QStringLiteral("juillet"), QStringLiteral("août"),
        QStringLiteral("septembre"), QStringLiteral("octobre"), QStringLiteral("novembre"), QStringLiteral("décembre")};
    // Index 0 is Sunday, as the platform orders them.
    std::array<QString, 7> ShortDayNames{
        QStringLiteral("dim."), QStringLiteral("lun."), QStringLiteral("mar."), QStringLiteral("mer."),
        QStringLiteral("jeu."), QStringLiteral("ven."), QStringLiteral("sam.")};
    std::array<QString, 7> LongDayNames{
        QStringLiteral("dimanche"), QStringLiteral("lundi"), QStringLiteral("mardi"), QStringLiteral("mercredi"),
        QStringLiteral("jeudi"), QStringLiteral("vendredi"), QStringLiteral("samedi")};

    // The locale itself: its country (the telephone country code), its language
    // (a locale identifier, the primary language in the low byte: 0x0C French)
    // and the language's name in that language.
    int CountryCode = 33;
    int LanguageId = 0x040C;
    QString NativeLanguageName = QStringLiteral("français");

    // The French defaults above.
    static TFormatSettings French() { return {}; }
};

// The program's current settings (French defaults until changed).
TFormatSettings &FormatSettings();

// Two-digit years below the pivot belong to the current century until the
// current year passes it; from the year after, the window starts at the pivot
// of the current century (in 2061, 60 is 2060 and 59 is 2159).
constexpr int CenturyPivot = 60;

// The platform's window for a pivot: (YY + 100 when pivot >= YY, else YY) - pivot,
// YY the last two digits of currentYear.
int TwoDigitYearWindowForPivot(int pivot, int currentYear);
// The full year of a year written with one or two digits.
int ExpandTwoDigitYear(int year, const TFormatSettings &fs, int currentYear);
