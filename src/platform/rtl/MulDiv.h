#pragma once
// The platform's MulDiv: number × numerator / denominator, the product taken
// on 64 bits and the quotient rounded half away from zero. A zero
// denominator, or a result outside the 32-bit range, gives -1.
int MulDiv(int number, int numerator, int denominator);
