/*
 * Picks the text of an axis increment by testing the cases in turn and returning at the first that
 * fits. The order matters: a standard step is named before its length is looked at, and unusable
 * values are gone before the split into days.
 */
#include "RGAxisIncrementText.h"

#include "platform/rtl/SysUtils.h"

#include <array>
#include <cmath>

QString GetIncrementText(TDateTimeStep step)
{
    // Indexed by the step itself, so the order must follow TDateTimeStep.
    static const std::array<const char *, DateTimeStepCount> names = {
        "Une seconde",   "Cinq secondes", "Dix secondes", "Quinze secondes", "Trente secondes",
        "Une minute",    "Cinq minutes",  "Dix minutes",  "Quinze minutes",  "Trente minutes",
        "Une heure",     "Deux heures",   "Six heures",   "Douze heures",    "Un jour",
        "Deux jours",    "Trois jours",   "Une semaine",  "Quinze jours",    "Un mois",
        "Deux mois",     "Trois mois",    "Quatre mois",  "Six mois",        "Un an"};
    if (step < 0 || step >= DateTimeStepCount)
        return QString();
    return QString::fromUtf8(names[size_t(step)]);
}

void FormatAxisIncrement(bool isDateTime, bool exactStep, QString &text, const QString &format, double value)
{
    if (!isDateTime) {
        text = FormatFloat(format, value);
        return;
    }
    const TDateTimeStep step = FindDateTimeStep(value);
    if (exactStep && step != dtNone) {
        text = GetIncrementText(step);
        return;
    }
    // Written as !(value > 0) so that NaN lands here too.
    if (!(value > 0) || !std::isfinite(value)) {
        text = TimeToStr(DateTimeStepValue(dtOneSecond));
        return;
    }
    if (value <= 1) {
        text = TimeToStr(value);
        return;
    }
    double days = 0;
    // 2.25 splits into 2 days and 0.25, giving "2", a space and the time of six hours.
    const double rest = std::modf(value, &days);
    text = FloatToStr(days);
    if (rest != 0)
        text += QLatin1Char(' ') + TimeToStr(rest);
}
