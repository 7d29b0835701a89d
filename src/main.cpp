/*
 * Starts the program by handing all control to marvoki::run.
 */
#include "run.h"

int main() { marvoki::run(); }
