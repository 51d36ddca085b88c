/*
 * Supplies the fixed wording of the options dialog, which the page-building methods fetch once
 * while the dialog is put together. The functions keep no state and can be called in any order.
 * The rules and the licence are HTML for scrolling text boxes and may be of any length; the other
 * texts go into labels or a tool tip, where the room is limited.
 */
#include "shell/options_dialog_texts.h"

// Shown centred in a single row 518 pixels wide and 16 high that does not wrap, so a longer
// sentence would be cut off at the small font size.
QString NoticeText() {
    return "Hearts for one player against three computer players - free software under the GNU GPL";
}

// Shares its row with the version number and has only the right half, 259 pixels, to fit in.
QString RequiresText() {
    return "Requires SDL 2.0 or above";
}

// Appears when the mouse rests on the RequiresText label, and so has room for the details that the
// label leaves out.
QString RequiresToolTip() {
    // The pieces join into one string without line breaks, so each piece but the last has to end
    // in a space.
    return "The table is drawn with SDL 2 (Simple DirectMedia Layer). On Debian it comes with the "
           "libsdl2-2.0-0 package (apt install libsdl2-2.0-0); the latest release is at "
           "https://www.libsdl.org/";
}

// Describes play for the player and sets nothing: a change to the game's rules or to the options
// has to be repeated here by hand. Passing is described as going to the left, without the rotation
// offered by RotatePassBox. That the jack counts nothing in Koupes agrees with Check6Click, which
// switches that box off.
QString RulesText() {
    // In a raw string the line breaks are part of the text, but HTML treats them as spaces, so
    // only the tags make paragraphs. The text must not contain a closing bracket followed directly
    // by a double quote, which would end the string early.
    return R"(<h3>Hearts</h3>
<p>Hearts is a game of tricks for four players, each playing alone. You sit at the bottom of the
table; the three computer players sit on your left, across the table and on your right. The aim
is to take as few points as you can.</p>

<p><b>Passing.</b> Every player is dealt thirteen cards. Before the first trick each player picks
three cards and passes them face down to the player on the left, and receives three from the
player on the right. Passing is the chance to get rid of dangerous cards, such as the high
spades and the high hearts, or to leave yourself without a suit.</p>

<p><b>Playing.</b> The player holding the two of clubs leads it to the first trick. Play goes
round clockwise, and everyone must follow the suit that was led if they can; a player who cannot
may play any card, a heart or the queen of spades included, even in the first trick. There are
no trumps: the highest card of the suit led wins the trick, and its winner leads the next one.
Hearts may not be led until hearts have been broken, that is until a heart has been played to a
trick, unless the leader holds nothing but hearts. The queen of spades may be led in any trick
but the first.</p>

<p><b>Scoring.</b> Each heart you take counts one point and the queen of spades thirteen, 26
points in every deal. A player who takes all 26 points has <i>shot the moon</i> and scores minus
26 for that deal instead. The points of every deal are added to the players' totals, and the
score page shows them after each deal. When a total passes 99 at the end of a deal the match is
over, and the lowest total wins.</p>

<p><b>Keyboard.</b> You can play without the mouse: Left and Right move a yellow frame along
your cards, Space or Enter marks the framed card for passing or plays it (as a click does), and
Backspace takes a mark back. On the score page Space or Enter starts the next deal. Moving the
mouse hides the frame again.</p>

<h3>Variants</h3>
<p>Choose them on the Options page before you start.</p>

<p><b>Jack of Diamonds.</b> The jack of diamonds becomes a bonus card: whoever takes it scores
minus 10 points. Taking all the hearts and the queen of spades together with the jack makes 16,
which is not shooting the moon.</p>

<p><b>Partnership Hearts.</b> You and the player across the table play as a team,
<i>We</i>, against the other two, <i>They</i>. The tricks of both partners count together. A team
that takes all 26 points scores nothing for the deal and gives the other team 26. The match ends
when a team's total passes 99 and is higher than the other team's; the lower total wins.</p>

<p><b>Koupes.</b> The Greek way of playing Hearts. There is no passing: the two of clubs leads as
soon as the cards are dealt. The queen of spades is a penalty card just like the hearts, and
neither may ever be led while you hold any other card, whether hearts have been broken or not.
The jack of diamonds counts nothing in Koupes.</p>)";
}

// Stands directly before the link in the same row, which is why it ends in a colon.
QString RulesSourceNote() {
    return "More on Hearts and its variants:";
}

// Serves as the visible text of the link label. A click on it leads to Label11Click, which only
// shows a message, so the player has to be able to read and copy out the address.
QString RulesAddress() {
    return "https://www.pagat.com/reverse/hearts.html";
}

// Each entry becomes a label of its own, from top to bottom. The page does not scroll: its 181
// pixels less the margins leave 169 for the seven lines, about 24 each with the spacing, so
// further entries soon make it tight.
QStringList CreditLines() {
    return {
        "Game, computer players and table: the Hearts developers (GPL-3.0-or-later).",
        "Graphica Cavalier deck: KDE's Nicu White cards, the KDE project.",
        "A.Camoin & Cie and Altenburg decks: KDE's Paris and Dondorf cards, the KDE project.",
        "Casino 230 deck: KDE's Nicu Ornamental cards, the KDE project.",
        "Card art from Debian's kdegames-card-data-kf5 package (GPL-2+).",
        "Fonts: Rufscript by Hiran Venugopalan, DSEG by keshikan, Cherry Bomb, DejaVu Sans.",
        "Sounds, cloth, score sheets and the red card back: made for this game by its own tool.",
    };
}

// Shown in a read-only box on white that scrolls, so the length does not matter. The start
// button's caption has the player agree to these terms, and the artwork and font notices belong to
// them: a changed deck, font or sound needs its entry here as well as in CreditLines.
QString LicenceText() {
    return R"(<p><b>Hearts</b><br>Copyright &copy; the Hearts developers.</p>

<p>This program is free software: you can redistribute it and/or modify it under the terms of
the GNU General Public License as published by the Free Software Foundation, either version 3 of
the License, or (at your option) any later version.</p>

<p>This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY;
without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See the
GNU General Public License for more details.</p>

<p>You should have received a copy of the GNU General Public License along with this program. If
not, see https://www.gnu.org/licenses/. On Debian systems the complete text of the licence is in
/usr/share/common-licenses/GPL-3.</p>

<p><b>Card art.</b> The cards are drawn from KDE's SVG card decks, which Debian ships in the
package kdegames-card-data-kf5, and keep their authors' licences:</p>
<ul>
<li>Graphica Cavalier: the Nicu White deck; A.Camoin &amp; Cie: the Paris deck; L.Biermans
Casino 230: the Nicu Ornamental faces (its red card back is our own); Altenburg Stralsunder: the
Dondorf deck; copyright 1996-2013 The K Desktop Environment project; GNU GPL version 2 or
later.</li>
</ul>

<p><b>Fonts.</b> The letters on the table are pictures of glyphs from Debian's font packages:
Rufscript, copyright 2008 Hiran Venugopalan, GNU GPL version 3 or later with the font exception
(fonts-rufscript); DSEG, copyright 2017-2020 keshikan, SIL Open Font License 1.1 (fonts-dseg);
Cherry Bomb, copyright 2019-2020 The Cherry Bomb Project Authors, SIL Open Font License 1.1
(fonts-cherrybomb); DejaVu Sans, copyright 2003 Bitstream, Inc., Bitstream Vera licence
(fonts-dejavu-core). The font files themselves are not part of the game.</p>

<p><b>Sounds and the rest.</b> The sounds, the cloth, the score sheets, the pass frames, the
mouse pointer and the red card back were made for this game by its own resource tool and are
covered by the licence above. The full list of sources is in docs/artwork-credits.md.</p>

<p>Playing the game asks nothing of you; the conditions of the licence apply when you copy,
change or pass the game on.</p>)";
}
