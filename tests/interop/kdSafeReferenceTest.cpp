/*
 * Checks that a safe reference reads null once the form it watches is freed, follows only the form
 * set last, and can itself be destroyed before that form.
 */
#include "interop/kdSafeReference.h"
#include "platform/ui/TForm.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SafeReference, ReadsNullOnceItsFormIsFreed)
{
    TSafeReference reference(nullptr);
    EXPECT_EQ(reference.Component(), nullptr);
    auto form = std::make_unique<TForm>();
    reference.SetComponent(form.get());
    EXPECT_EQ(reference.Component(), form.get());
    form.reset();
    EXPECT_EQ(reference.Component(), nullptr);
}

TEST(SafeReference, WatchesOnlyItsLatestFormAndMayDieFirst)
{
    auto first = std::make_unique<TForm>();
    auto second = std::make_unique<TForm>();
    {
        TSafeReference reference(nullptr);
        reference.SetComponent(first.get());
        reference.SetComponent(second.get());
        // The replaced form goes while the reference lives; were it still watched, its end would
        // clear the pointer to the second form.
        first.reset();
        EXPECT_EQ(reference.Component(), second.get());
        reference.SetComponent(nullptr);
        EXPECT_EQ(reference.Component(), nullptr);
        reference.SetComponent(second.get());
    }
    // The reference is gone: freeing the form must not reach it.
    second.reset();
}

} // namespace
