#pragma once
// What makes a library a bad quiz rather than a bad file: the game plays it all the same, but players
// meet a question twice, two answers alike, an empty text or a category with nothing in it.

#include <string>
#include <vector>

#include "libreria.h"

// One line per finding, naming the question by its number in file order (from 1) and its category:
// two questions with the same text, two answers of one question alike (said so when one of them is the
// correct one), an empty question or answer, blanks at either end of a text or category name, and a
// category no question uses. Texts are compared without the blanks at their ends.
std::vector<std::string> revisar_contenido(const libreria& lib);
