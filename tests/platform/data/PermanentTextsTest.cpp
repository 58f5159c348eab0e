// Texts kept for the life of the process: one copy per text, shared by
// every caller and thread, zero-terminated, counting no reference.
#include "platform/data/PermanentTexts.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(PermanentTexts, OneCopyPerTextForEveryThread)
{
    const QString eur = PermanentTexts::of(QStringLiteral("EUR"));
    ASSERT_EQ(eur, QStringLiteral("EUR"));
    // With isMutable() false the text has no counted header, so copying or dropping it touches no
    // reference count.
    EXPECT_FALSE(const_cast<QString &>(eur).data_ptr().isMutable());
    EXPECT_EQ(eur.constData()[3], QChar(0));
    // left(3) builds "EUR" in other memory, so equal addresses show that texts are matched by
    // content.
    EXPECT_EQ(PermanentTexts::of(QString::fromLatin1("EURO").left(3)).constData(), eur.constData());

    // One slot per thread, sized before any starts: no two threads write the same element, and the
    // joins order the writes before the reads below.
    std::vector<const QChar *> seen(8);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&seen, t] {
            // Texts of each thread's own, T0-0 to T7-199, 1600 in all.
            for (int i = 0; i < 200; ++i)
                PermanentTexts::of(QStringLiteral("T%1-%2").arg(t).arg(i));
            seen[t] = PermanentTexts::of(QStringLiteral("Commun")).constData();
        });
    for (std::thread &thread : threads)
        thread.join();
    for (const QChar *memory : seen)
        EXPECT_EQ(memory, seen.front());
    EXPECT_EQ(PermanentTexts::of(QStringLiteral("T3-77")), QStringLiteral("T3-77"));

    // Null stays null, one character over MaxLength gives null, and MaxLength itself is still
    // accepted.
    EXPECT_TRUE(PermanentTexts::of(QString()).isNull());
    EXPECT_TRUE(PermanentTexts::of(QString(PermanentTexts::MaxLength + 1, QLatin1Char('x'))).isNull());
    EXPECT_EQ(PermanentTexts::of(QString(PermanentTexts::MaxLength, QLatin1Char('x'))).size(), PermanentTexts::MaxLength);
}
