#pragma once
// The platform's beep, for refused keys. Each beep is counted, so that tests
// can tell a refusal that beeps from one that is silent.
void Beep();
int BeepCount();
