/*
 * Creates the application object and returns runProgram's result as exit code.
 */
#include "app/startup.h"

int main(int argc, char **argv) {
    yoga::YogaApplication app(argc, argv);
    return yoga::runProgram(app);
}
