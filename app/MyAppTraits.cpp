/*
 * Gives the toolkit a new MyLogGui, which the toolkit then owns.
 */
#include "MyAppTraits.h"

#include "MyLogGui.h"

wxLog* MyAppTraits::CreateLogTarget()
{
    return new MyLogGui();
}
