#pragma once
// The splash form as the application object knows it: asked to close when
// the program is ready. The forms room's welcome form is one; it takes
// itself off the application object when it goes.

class IKDWelcomeForm
{
public:
    // Closes the form at the end of its delay, or now when that is over.
    virtual void RequestClose() = 0;

protected:
    ~IKDWelcomeForm() = default;
};
