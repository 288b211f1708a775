// Nothing of its own: the target that makes the test programs' shared
// precompiled header (see ZorvanTesting.cmake).
