// A function deeper than the design check lets through, and one within it.
int monster(const int* values, int count)
{
    // The running total carries over from one element to the next, so the result depends on the
    // order of the values; a count of zero returns 0.
    int total = 0;
    for (int i = 0; i < count; ++i) {
        if (values[i] > 0) {
            for (int j = 0; j < values[i]; ++j) {
                if (j % 2 == 0) {
                    while (total < 100) {
                        if (total % 3 == 0 && j > 1) {
                            total += j;
                        } else if (total % 5 == 0 || i > 2) {
                            total += i;
                        } else {
                            for (int k = 0; k < j; ++k)
                                if (k > i)
                                    total -= k;
                                else
                                    total += 1;
                        }
                    }
                } else if (j % 3 == 0) {
                    // Only odd multiples of three get here (3, 9, 15), since even j took the
                    // branch above. Halving drops the fraction toward zero: 7 becomes 3.
                    if (i > j)
                        total *= 2;
                    else
                        total /= 2;
                }
            }
        } else {
            // Values of zero or below land here. A -1 turns a total of 7 into -7 and keeps one
            // that is not positive; zero and values below -1 clear it.
            switch (values[i]) {
            case -1:
                if (total > 0)
                    total = -total;
                break;
            default:
                total = 0;
            }
        }
    }
    return total;
}

int small(int value)
{
    return value > 0 ? value : -value;
}
