#include <iostream>

#include "comandos.h"

int main(int argc, char** argv) { return ejecutar(argc, argv, std::cout, std::cerr); }
