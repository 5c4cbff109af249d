// Registers the standard classes of the class-library stand-in with the class registry, so forms
// can name them without a published field of their class (a notebook's pages, spacers, labels
// nobody refers to). A library calls it once in its start-up.
#pragma once

void RegisterStandardClasses();
