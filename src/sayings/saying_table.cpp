// The built-in sayings, entries 0 to 22 in capitals and the rest in mixed
// case. Lines are separated by single newlines; spaces at line ends are part
// of the text and are drawn. The table's shape (line counts, lengths, widths,
// the sizes and places it gets on every screen) is checked on the real library
// by the table's unit test and by saying-report --check.
#include "saying_table.h"

// Holds the text of each saying as one read-only string, picked by its index, so moving an entry
// changes which saying a given number draws. Adjacent literals join into one string and only a
// comma ends an entry: dropping a comma between two sayings would merge them, shift the later ones
// down and leave a null pointer in the last slot, still compiling. split_saying copies a saying
// into its line buffer before overwriting newlines with terminators, so these literals stay
// untouched. It also adds a node for whatever follows the last newline: one newline gives two
// lines, and a newline at the end would add an empty line.
const char* const saying_table[SAYING_COUNT] = {
    "IF ANYTHING CAN GO WRONG,\n"
    "IT WILL.",

    "THE CAB HAS BEEN FIVE MINUTES AWAY\n"
    "FOR THE LAST FORTY MINUTES.",

    "THE GUARANTEE COVERS EVERY PART\n"
    "EXCEPT THE ONE THAT HAS BROKEN.",

    "THE MISSING JIGSAW PIECE IS IN THE DOG.",

    "THE PAINT MATCHES PERFECTLY\n"
    "UNTIL THE FIRST COAT DRIES.",

    "THE SMOKE ALARM TESTS ITS BATTERY\n"
    "AT THREE O'CLOCK IN THE MORNING.",

    "IN A POWER CUT, YOU FIND\n"
    "THE TORCH IS FLAT TOO.",

    "SAVE THE INSTRUCTIONS.\n"
    "LOSE THE INSTRUCTIONS.\n"
    "NEED THE INSTRUCTIONS.",

    "THE ONE CABLE YOU NEED\n"
    "IS IN THE BOX YOU JUST TAPED SHUT.",

    "IT WORKS BETTER IF YOU PLUG IT IN.",

    "THE WARNING LIGHT WORKS PERFECTLY.\n"
    "IT IS THE ONLY THING THAT DOES.",

    "THE FIX TAKES FIVE MINUTES.\n"
    "FINDING THE FAULT TAKES FIVE WEEKS.",

    "THE SCREW YOU DROPPED\n"
    "IS FOUND BY A BARE FOOT.",

    "THE CABLE REACHES THE SOCKET\n"
    "IF YOU PUSH THE DESK UP TO IT,\n"
    "WHICH COVERS THE SOCKET.",

    "EVERY HOLE THAT YOU DRILL\n"
    "FINDS THE ONE PIPE IN THE WALL.",

    "A QUIET CHILD HAS FOUND THE PENS.",

    "THE SHORTEST QUEUE AT THE BANK IS SHORT\n"
    "FOR A VERY GOOD REASON.",

    "THE LIFT ALWAYS ARRIVES\n"
    "AS SOON AS YOU TAKE THE STAIRS.",

    "YOUR CALL IS IMPORTANT TO US.\n"
    "THAT IS WHY NOBODY ANSWERS IT.",

    "A TWO-MINUTE JOB\n"
    "TAKES TWO MINUTES OF WORK\n"
    "AND THREE TRIPS TO THE HARDWARE SHOP.",

    "THE HELPLINE IS OPEN\n"
    "ONLY WHILE YOU ARE AT WORK.",

    "THE CHILD'S PIGGY BANK\n"
    "IS FULL OF NOTES FROM MUM.",

    "THE COFFEE RUNS OUT\n"
    "ONE CUP BEFORE YOURS.",

    "The bug is always in the part\n"
    "you were quite sure about.",

    "Tried it once: fine.\n"
    "Tried it twice: fine.\n"
    "Boss watching: smoke.",

    "Every cable in the kitchen drawer\n"
    "fits something that you gave away years ago.",

    "Press 1 for billing queries.\n"
    "Press 2 to report a new fault.\n"
    "Press 3 to hear these options again.\n"
    "Press 4 to be cut off at random.\n"
    "Please stay on the line to grow old.",

    "The meeting to save time\n"
    "ran over by an hour.",

    "On a clear disk\n"
    "you can seek forever.",

    "The code worked yesterday.\n"
    "Nobody changed anything.\n"
    "Everybody changed something.",

    "The spare key is always kept with the first one.",

    "The forecast is always right\n"
    "about yesterday.",

    "Sow in March.\n"
    "Water in April.\n"
    "Weed in May.\n"
    "In June, the slugs say thank you.",

    "All ready for the demo:\n"
    "the code, the slides, the coffee.\n"
    "Not ready: the projector.",

    "The recipe said ten minutes;\n"
    "the smoke alarm, eight.",

    // Padded with trailing spaces so that, centred, the columns line up.
    "Two weeks.    -- the programmer\n"
    "Two days.    -- the client     \n"
    "Two years.    -- the calendar   ",

    "The memo asking everybody to save paper\n"
    "was printed in triplicate, single-sided.",

    "Every shortcut comes with a long explanation.",

    "Comment: temporary fix, tidy up later.\n"
    "Date: six years ago.\n"
    "Status: later.",

    "The person who knows the system is on holiday.",

    "Item 1: the meeting started ten minutes late.\n"
    "Item 2: nobody had read the papers.\n"
    "Item 3: a working group was formed.\n"
    "Item 4: the date of the next meeting was set.",

    "Undo reverses everything\n"
    "but what you meant.",

    "An umbrella brings sunshine,\n"
    "none brings rain,\n"
    "a sun hat brings snow.",

    "The crash always comes\n"
    "one keystroke before the save.",

    "Any committee of seven\n"
    "has nine opinions.",

    "A simple job is one you have not started yet.",

    "Packed a lunch?\n"
    "The boss buys pizza for everyone.\n"
    "Forgot? The canteen is shut.",

    "The waiter who has ignored you all evening\n"
    "arrives the moment your mouth is full.",

    "To iterate is human;\n"
    "to recurse, divine.",

    "If the instructions say 'simple',\n"
    "set aside a whole day.\n"
    "If they say 'quick', a week.",

    "Nobody ever uses Reply All\n"
    "except to ask everybody\n"
    "to stop using Reply All.",

    "The brief said navy blue.\n"
    "The client meant bottle green.\n"
    "The designer went with a sort of teal.\n"
    "Everybody hates the teal.",

    "A child who cannot hear you\n"
    "can hear a biscuit tin open.",

    "A new network card needs a driver.\n"
    "The driver is on the website.\n"
    "The website needs a network card.",

    "The last bug is found by the first customer.",

    "Socks go into the machine in pairs\n"
    "and come out as strangers.",

    "One remote for the television,\n"
    "one for the box under it,\n"
    "and one that works nothing at all.",

    "All the traffic lights turn green\n"
    "on the one morning you set off early.",

    "The person ahead of you in the queue\n"
    "has just one question,\n"
    "and nobody can answer it.",

    "Your team wins on the radio\n"
    "and loses when you are there.\n"
    "The club pays you to stay home.",

    "Status: nearly done.\n"
    "See last month's status.",

    "Rules of the shared office kitchen:\n"
    "1. The fridge is cleaned out every Friday night.\n"
    "2. Nobody knows which Friday.\n"
    "3. The milk in the door is not yours.",

    "The first coat of paint dries fast.\n"
    "The second coat takes all night.\n"
    "The cat walks on the second.",

    "Every spreadsheet has one cell\n"
    "that nobody dares to touch.",

    "The parcel was delivered\n"
    "to a safe place.\n"
    "Nobody knows where it is.",

    "Dad's got a short cut.",

    "Training for the new system\n"
    "starts the week it is replaced.",

    "The ticket machine takes coins,\n"
    "but not yours,\n"
    "and cards, but not today.",

    "Run for the bus: it pulls away.\n"
    "Amble to the stop: it left early.\n"
    "Bring a book: it comes at once.\n"
    "Forget the book: it never comes.",

    "A picnic is a beacon\n"
    "to the clouds.",

    "Restarting will fix everything\n"
    "except the reason it failed.",

    "Left the house: forgot the keys.\n"
    "Went back: forgot why.\n"
    "Left again: forgot the keys.",

    "The error message makes perfect sense\n"
    "to the one person who wrote it.",

    "Monday: the printer jams.\n"
    "Tuesday: the engineer fixes it.\n"
    "Wednesday: the printer jams.\n"
    "Thursday: the engineer can find no fault.\n"
    "Friday: the printer jams.",

    "The neighbours say the weather was gorgeous\n"
    "the whole week you were away.",

    "Rule one: always back up your work.\n"
    "Rule two: test the backup.\n"
    "Rule three: nobody follows rule two.",

    "The more you tidy up, the less you can find.",

    "A deadline is always postponed\n"
    "the morning after you meet it.",

    "The cheap one breaks.\n"
    "The dear one breaks as well,\n"
    "but it takes longer to fix.",

    "The train was right on time.\n"
    "The platform had been changed.\n"
    "The announcement was made in a whisper.\n"
    "The next train is in an hour.",

    "Version two fixes what version one got right.",

    "Hardware blames software.\n"
    "Software blames hardware.\n"
    "The loose cable keeps quiet.",

    "The one quick question\n"
    "lasts the whole lunch break.",

    // The first line keeps its trailing space.
    "The missing glove turns up \n"
    "the week after you throw away the other one.",

    "Email sent at nine o'clock.\n"
    "Read at one minute past.\n"
    "Answered some time next year.",

    "Whoever asks 'Any questions?'\n"
    "at five to five gets one.",

    "The new system is faster.\n"
    "Nobody can log in yet,\n"
    "but it is faster.",

    "Plan A: do it properly.\n"
    "Plan B: do it quickly.\n"
    "Plan C: do it all again.\n"
    "Plan D: do it over the weekend.",

    "Fed the cat at one.\n"
    "The cat denies it.",

    "Bedtime is at seven.\n"
    "The last story is at ten.",

    "The plant you paid for died.\n"
    "The weed in its pot thrives.",

    "Users never read the screen,\n"
    "only the button that says OK.",

    "Your luggage enjoys travel\n"
    "so much it goes on without you.",

    "A fresh shirt is a magnet\n"
    "for the first coffee of the day.",

    "The tortoise escaped.\n"
    "Nobody saw it leave.",
};
