#pragma once
#include <string>

// The price text of every brainrot label and wallet counter: millions as "0.#M$", thousands
// as "0.#K$", else the whole number and "$". Always "." as the decimal separator.
std::string FormatPriceText(int value);
