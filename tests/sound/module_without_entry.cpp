// A library in the sound module's place that lacks its entry point.
extern "C" int ziehwart_other_function()
{
    return 42;
}
