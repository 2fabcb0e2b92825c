// The built-in sayings, entries 0 to 22 in capitals and the rest in mixed
// case. Lines are separated by single newlines; spaces at line ends are part
// of the text and are drawn. The table's shape (line counts, lengths, widths,
// the sizes and places it gets on every screen) is checked on the real library
// by the table's unit test and by saying-report --check.
#include "saying_table.h"

// Holds each saying as one read-only string, built from adjacent literals that the compiler joins,
// so only a comma ends an entry. The first entry becomes 25 characters, a newline and 8 more: two
// lines, with no newline after the last. A comma left out between sayings still compiles: it fuses
// the two, moves later entries down one index and leaves a null pointer at the end, because
// SAYING_COUNT fixes the size. Splitting into lines writes to the text, so it needs a copy, which
// must fit LINE_BUFFER_SIZE with its terminating zero. The usage text spells out the number of
// sayings separately.
const char* const saying_table[SAYING_COUNT] = {
    "IF ANYTHING CAN GO WRONG,\n"
    "IT WILL.",

    "THE GAZEBO LEFT THE PARTY AT FOUR.\n"
    "IT WAS LAST SEEN OVER KENT.",

    "THE CASHPOINT TOOK TWO POUNDS\n"
    "TO SAY THAT I HAD ONE POUND LEFT.",

    "THE MISSING JIGSAW PIECE IS IN THE DOG.",

    "THE NEW SOFA WAS HALF PRICE.\n"
    "WIDENING THE DOOR WAS NOT.",

    "THE PLUMBER LOOKED AND SAID 'OOH'.\n"
    "THE 'OOH' COST US SIXTY POUNDS.",

    "OUR TEENAGER'S BEDROOM\n"
    "HAS ITS OWN CLIMATE NOW.",

    "OUR CRICKET TEAM LOST,\n"
    "BY AN INNINGS AND SIX,\n"
    "TO ITS UNDER-TWELVES.",

    "THE BOX MARKED 'MISC.'\n"
    "HAS MOVED WITH US TWICE, UNOPENED.",

    "IT WORKS BETTER IF YOU PLUG IT IN.",

    "THE WARNING LIGHT WORKS PERFECTLY.\n"
    "IT IS THE ONLY THING THAT DOES.",

    "WE LIT THE BARBECUE AT TWO.\n"
    "AT NINE WE FETCHED FISH AND CHIPS.",

    "I NIPPED OUT FOR MILK.\n"
    "THE CANOE WAS ON OFFER.",

    "THE WARDROBE TOOK ALL SUNDAY.\n"
    "FOUR SCREWS ARE LEFT OVER.\n"
    "NO ONE HAS OPENED IT SINCE.",

    "THE COTTAGE HAS CHARACTER.\n"
    "MOST OF THE CHARACTER IS DAMP.",

    "A QUIET CHILD HAS FOUND THE PENS.",

    "THE SAT-NAV INSISTS THIS FIELD IS THE HOTEL.\n"
    "THE COWS DISAGREE.",

    "GRANDAD'S GOLF GOT MUCH BETTER\n"
    "ONCE HE STOPPED COUNTING.",

    "THE RADIO PROMISED SUNNY SPELLS.\n"
    "WE HAD ONE AT TEN PAST TWO.",

    "A TWO-MINUTE JOB\n"
    "TAKES TWO MINUTES OF WORK\n"
    "AND THREE TRIPS TO THE HARDWARE SHOP.",

    "MY NEW RUNNING SHOES HAVE\n"
    "ONLY RUN IN THE WASH.",

    "THE CHILD'S PIGGY BANK\n"
    "NOW HOLDS AN IOU FROM DAD.",

    "THE BEST MAN'S SPEECH\n"
    "HAD THREE INTERVALS.",

    "The trifle serves eight,\n"
    "or one, if you keep tasting it.",

    "Tried it once: fine.\n"
    "Tried it twice: fine.\n"
    "Boss watching: smoke.",

    "The estate agent called it 'cosy'.\n"
    "You can answer the front door from the loo.",

    "Press 1 for billing queries.\n"
    "Press 2 to report a new fault.\n"
    "Press 3 to hear these options again.\n"
    "Press 4 to be cut off at random.\n"
    "Please stay on the line to grow old.",

    "Dad is not lost.\n"
    "He is seeing a lot of Wales.",

    "On a clear disk\n"
    "you can seek forever.",

    "The code worked yesterday.\n"
    "Nobody changed anything.\n"
    "Everybody changed something.",

    "The spare key is always kept with the first one.",

    "Asked the barber for a trim.\n"
    "Now I own a hat.",

    "Sow in March.\n"
    "Water in April.\n"
    "Weed in May.\n"
    "In June, the slugs say thank you.",

    "We bought a new puppy\n"
    "to teach them responsibility.\n"
    "Mum has grown very responsible.",

    "The recipe said ten minutes;\n"
    "the smoke alarm, eight.",

    // Padded with trailing spaces so that, centred, the columns line up.
    "Two weeks.    -- the programmer\n"
    "Two days.    -- the client     \n"
    "Two years.    -- the calendar   ",

    "The memo asking everybody to save paper\n"
    "was printed in triplicate, single-sided.",

    "Our guard dog held the door for the burglars.",

    "Comment: temporary fix, tidy up later.\n"
    "Date: six years ago.\n"
    "Status: later.",

    "Uncle Len has six hundred photos of his thumb.",

    "We took forty-one things to the car boot sale.\n"
    "We sold a lamp, a kettle and an old toaster.\n"
    "Then we spent it all at the next stall.\n"
    "We drove home with forty-four.",

    "Our son saw the sunrise,\n"
    "on his way to bed.",

    "The tent says it 'sleeps four'.\n"
    "Four what, it doesn't say.\n"
    "Hamsters.",

    "The choir's only tenor is Brenda.\n"
    "She does bass too.",

    "Any committee of seven\n"
    "has nine opinions.",

    "A three-foot toddler takes up a king-size bed.",

    "We left home at four\n"
    "to beat the bank holiday traffic.\n"
    "So did all the traffic.",

    "Our savings earned forty pence interest.\n"
    "Our overdraft cost us a second-hand car.",

    "To iterate is human;\n"
    "to recurse, divine.",

    "At bedtime, our son says\n"
    "tomorrow he has to be a Roman.\n"
    "The Roman is mostly tinfoil.",

    "Nobody ever uses Reply All\n"
    "except to ask everybody\n"
    "to stop using Reply All.",

    "The brief said navy blue.\n"
    "The client meant bottle green.\n"
    "The designer went with a sort of teal.\n"
    "Everybody hates the teal.",

    "We grew one courgette plant.\n"
    "The street is sick of them.",

    "A new network card needs a driver.\n"
    "The driver is on the website.\n"
    "The website needs a network card.",

    "Gran's fruit cake has outlived two dentists.",

    "Socks go into the machine in pairs\n"
    "and come out as strangers.",

    "One remote for the television,\n"
    "one for the box under it,\n"
    "and one that works nothing at all.",

    "The guidebook promised a hidden gem.\n"
    "We parked behind forty-one coaches.",

    "A whole weekend to put up one shelf.\n"
    "It holds the spirit level,\n"
    "which then rolls off.",

    "Your team wins on the radio\n"
    "and loses when you are there.\n"
    "The club pays you to stay away.",

    "We went down two-nil.\n"
    "Our keeper scored both.",

    "Rules of the shared office kitchen:\n"
    "1. The fridge is cleaned out every Friday night.\n"
    "2. Nobody knows which Friday.\n"
    "3. The milk in the door is not yours.",

    "Our kids' party had twelve guests,\n"
    "one clown, one bouncy castle.\n"
    "The clown is now having therapy.",

    "The carpet sale ends this Sunday.\n"
    "It did last Sunday, too.",

    "The parcel was delivered\n"
    "to a safe place.\n"
    "Nobody knows where it is.",

    "Dad said 'Watch this.'",

    "Training for the new system\n"
    "starts the week it is replaced.",

    "The jam that won the first prize\n"
    "at the summer fete\n"
    "had the price on it.",

    "We brought a thirty-pound bottle\n"
    "to dinner at Phil and Jo's flat.\n"
    "They kept it for their Christmas\n"
    "and served us wine out of a box.",

    "The hedge next door\n"
    "has a postcode.",

    "Our feeder is squirrel-proof.\n"
    "A squirrel has taken it home.",

    "Left the house: forgot the keys.\n"
    "Went back: forgot why.\n"
    "Left again: forgot the keys.",

    "My gym costs thirty pounds a month,\n"
    "which is ninety pounds per visit.",

    "The flight to Spain cost nine pounds.\n"
    "The suitcase was forty.\n"
    "Sitting next to my wife cost another twelve.\n"
    "A sandwich was eight.\n"
    "Next year we're swimming.",

    "The fun run was fun for the first fifty yards.\n"
    "The rest was simply a run.",

    "The seating plan took a month.\n"
    "Aunt Jean can't sit by Uncle Ray,\n"
    "and Uncle Ray can't sit by anyone.",

    "The brand-new bathroom scales are wrong too.",

    "All quiet in the quiet coach\n"
    "till the tannoy asked for quiet.",

    "The toddler won't eat peas\n"
    "from his own plate.\n"
    "Only off the floor of the bus.",

    "There is one roast potato left.\n"
    "Six grown-ups say, 'No, no, you have it.'\n"
    "The lights go out for a second.\n"
    "Six forks hit the dish.",

    "Version two fixes what version one got right.",

    "Hardware blames software.\n"
    "Software blames hardware.\n"
    "The loose cable keeps quiet.",

    "I asked for a quiet birthday.\n"
    "My kids got me drums.",

    // The first line keeps its trailing space.
    "I swam in the slow lane. \n"
    "A lady of ninety lapped me. Twice. On her back.",

    "'The dog ate my homework, Miss.'\n"
    "'You haven't got a dog.'\n"
    "He glared at the goldfish.",

    "Whoever asks 'Any questions?'\n"
    "at five to five gets one.",

    "Mum says ask your father.\n"
    "Dad says ask your mother.\n"
    "Gran says yes.",

    "Our girl played the third sheep\n"
    "in the school nativity.\n"
    "She had no lines at all,\n"
    "and took fourteen bows.",

    "Fed the cat at one.\n"
    "The cat denies it.",

    "Bedtime is at seven.\n"
    "The last story is at ten.",

    "I started yoga for my knees.\n"
    "My knees have seen a lawyer.",

    "We trained the parrot to talk.\n"
    "It only does the microwave.",

    "I asked in my best French.\n"
    "The waiter answered in Geordie.",

    "Our hotel room has a sea view\n"
    "from on top of the wardrobe.",

    "I won the pub raffle.\n"
    "Prize: more tickets.",
};
