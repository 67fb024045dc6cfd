#!/usr/bin/env python3
"""Grows the theme word lists and the extra-word list from the curated seeds.

Run by hand when a seed changes; the build reads only the files this writes (committed), so it needs
neither WordNet nor a network:

    apt-get install wordnet-base scowl
    tools/levelgen/fetch_lists.sh            # the public offensive-word lists, into /tmp/wordsearch-lists
    tools/levelgen/grow_themes.py            # rewrites assets/Levels/blocklist.txt, themes.txt and words.txt
    tools/levelgen/grow_themes.py --report   # also prints what each theme gained and lost

The blocklist (blocklist.txt) is grown first: our own entries (blocklist-own.txt) and every word of four
letters or more of the public lists below (cuss: the words it rates 1 or 2, maybe or surely profane),
less the innocent ones (blocklist-innocent.txt) and those an own entry already blocks. A public entry is
blocked as a word and its plain forms ('=' below), never inside longer words, so GRASSHOPPER stays.

Seeds (assets/Levels/seeds.txt): a line "[Title]" starts a theme, then any of
    grow  lemma.n.3 ...   the synset (3rd noun sense of lemma), its synonyms and every hyponym below it
    near  lemma.n.3 ...   the synset and its direct hyponyms only
    skip  lemma.n.3 ...   a subtree left out of the grown set
    words w1 w2 ...       words added by hand
    drop  w1 w2 ...       grown words taken out by hand
Every word, grown or added, must be a plain word of scowl's English or American lists up to size 35
(common use, American spelling), 3 to 10 letters, no palindrome, not British-only (uk-spellings.txt),
not obscure (obscure.txt), not blocked (blocklist.txt) and not unfit for an answer (not-answers.txt).
A WordNet phrase (sea_horse) is kept only when its joined form is itself a common word (seahorse);
it is never split into its parts.
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LEVELS = os.path.join(ROOT, "assets", "Levels")
MIN_LEN, MAX_LEN = 3, 10
MAX_SENSE = 2
COMMON_SIZES = ("10", "20", "35")
# Forms of a blocked entry; a '=' entry takes the plain inflections only (BUTTER is no form of BUTT).
SUFFIXES = ("", "s", "es", "ed", "d", "ing", "er", "ers", "y", "ier", "iest", "ish")
WHOLE_SUFFIXES = ("", "s", "es", "ed", "d", "ing")


# The public lists the blocklist grows from: npm package, version, and the file in it that holds the words.
PUBLIC_LISTS = (("cuss", "2.2.0", "index.js"),
                ("leo-profanity", "1.9.0", "dictionary/default.json"),
                ("badwords-list", "1.0.0", "lib/array.js"))
PUBLIC_MIN_LEN = 4


def word_lines(path):
    out = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0]
            out.extend(t for t in re.split(r"[\s,]+", line) if t)
    return out


def load_scowl(folder):
    """The common words by size, and every lower-case abbreviation."""
    sizes, abbreviations = {}, set()
    for size in COMMON_SIZES:
        for variety in ("english", "american"):
            path = os.path.join(folder, f"{variety}-words.{size}")
            with open(path, encoding="utf-8", errors="replace") as f:
                for w in f:
                    w = w.strip()
                    if re.fullmatch(r"[a-z]+", w):
                        sizes.setdefault(w, int(size))
    for name in os.listdir(folder):
        if "abbreviations" in name:
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                abbreviations.update(w.strip() for w in f)
    return sizes, abbreviations


def load_lemmas(folder):
    """Every WordNet lemma and irregular form: the base words a dictionary lists."""
    lemmas = set()
    for pos in ("noun", "verb", "adj", "adv"):
        with open(os.path.join(folder, f"index.{pos}"), encoding="utf-8") as f:
            lemmas.update(line.split(" ", 1)[0] for line in f if not line.startswith(" "))
    # Irregular plurals and verb forms (teeth, taught); not the adjectives' comparatives.
    for pos in ("noun", "verb"):
        with open(os.path.join(folder, f"{pos}.exc"), encoding="utf-8") as f:
            lemmas.update(line.split(" ", 1)[0] for line in f)
    return lemmas


def plain_forms_of(word, known):
    """Whether word is a plural or verb form (s, es, ed, d, ing) of a word in `known`."""
    for suffix in ("s", "es", "ed", "d", "ing"):
        if word.endswith(suffix) and len(word) > len(suffix) + 2:
            stem = word[: -len(suffix)]
            candidates = {stem, stem + "e"}
            if len(stem) > 2 and stem[-1] == stem[-2]:
                candidates.add(stem[:-1])
            if stem.endswith("i"):
                candidates.add(stem[:-1] + "y")
            if candidates & known:
                return True
    return False


class Blocklist:
    """The same rules as the game's word rules: '=word' is blocked as a word and its forms; a plain entry
    is blocked wherever it lies inside a word too."""

    def __init__(self, path):
        self.inside, self.forms = [], set()
        for token in word_lines(path):
            whole = token.startswith("=")
            base = token.lstrip("=").lower()
            forms = self.inflect(base, WHOLE_SUFFIXES if whole else SUFFIXES)
            self.forms.update(forms)
            if not whole:
                self.inside.extend(forms)

    @staticmethod
    def inflect(base, suffixes):
        """Mirrors WordRules::Forms in the generator."""
        forms = {base + s for s in suffixes}
        if base.endswith("e"):
            forms.update({base[:-1] + s for s in suffixes if s[:1] in ("i", "y")})
        if base.endswith("y"):
            forms.update({base[:-1] + "i" + s for s in suffixes if s[:1] in ("e", "s")})
        if len(base) >= 3 and base[-1] not in "aeiouwxy" and base[-2] in "aeiou" and base[-3] not in "aeiou":
            forms.update({base + base[-1] + s for s in suffixes if s[:1] in ("e", "i", "y")})
        return forms

    def blocks(self, word):
        return word in self.forms or any(b in word for b in self.inside)


def read_public_list(folder, name, version, inner):
    """The plain words of one public list, joined where it lists phrases ('arse bandit'), lower case."""
    path = os.path.join(folder, f"{name}-{version}", "package", inner)
    if not os.path.exists(path):
        raise SystemExit(f"{path} is missing: run tools/levelgen/fetch_lists.sh")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if name == "cuss":
        # A map of word to sureness: 0 not likely profane, 1 maybe, 2 surely.
        raw = [m.group(1) for m in re.finditer(r"^\s+'?([^':]+?)'?: ([12]),?$", text, re.M)]
    else:
        raw = re.findall(r'"([^"]+)"', text)
    out = set()
    for w in raw:
        joined = re.sub(r"[\s_-]", "", w.lower())
        if re.fullmatch(r"[a-z]+", joined) and len(joined) >= PUBLIC_MIN_LEN:
            out.add(joined)
    return out


def grow_blocklist(lists_folder, common):
    """Writes blocklist.txt: our own entries, then the public lists' words that they do not already block.
    A public entry that is no word itself but one of whose forms is an everyday word the lists do not name
    (PUDD would block PUDDING, ABID ABIDES) is left out, and so is one with an innocent form: the forms are
    blocked with the entry."""
    own_path = os.path.join(LEVELS, "blocklist-own.txt")
    own = Blocklist(own_path)
    innocent = set(word_lines(os.path.join(LEVELS, "blocklist-innocent.txt")))
    grown = {}
    for name, version, inner in PUBLIC_LISTS:
        for w in read_public_list(lists_folder, name, version, inner):
            grown.setdefault(w, []).append(name)
    def harmless_form(w):
        forms = Blocklist.inflect(w, WHOLE_SUFFIXES)
        if forms & innocent:
            return True
        return w not in common and any(f != w and f in common and f not in grown for f in forms)

    added = sorted(w for w in grown if w not in innocent and not own.blocks(w) and not harmless_form(w))
    with open(own_path, encoding="utf-8") as f:
        own_text = f.read()
    sources = ", ".join(f"{n} {v}" for n, v, _ in PUBLIC_LISTS)
    with open(os.path.join(LEVELS, "blocklist.txt"), "w", encoding="utf-8") as f:
        f.write("# Written by tools/levelgen/grow_themes.py: do not edit by hand. Our own entries (blocklist-own.txt),\n")
        f.write(f"# then the words of the public lists ({sources}; npm packages) that they do not\n")
        f.write("# block already, less blocklist-innocent.txt.\n\n")
        f.write(own_text.rstrip("\n") + "\n\n# --- grown from the public lists\n")
        line = ""
        for w in added:
            if len(line) + len(w) + 2 > 110:
                f.write(line.rstrip() + "\n")
                line = ""
            line += "=" + w + " "
        f.write(line.rstrip() + "\n")
    return len(added)


class WordNet:
    def __init__(self, folder):
        self.index, self.synsets = {}, {}
        with open(os.path.join(folder, "index.noun"), encoding="utf-8") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                parts = line.split()
                count = int(parts[2])
                self.index[parts[0]] = parts[-count:]
        with open(os.path.join(folder, "data.noun"), encoding="utf-8") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                parts = line.split(" | ", 1)[0].split()
                n = int(parts[3], 16)
                lemmas = [parts[4 + 2 * i] for i in range(n)]
                p = 4 + 2 * n
                count = int(parts[p])
                hyponyms = []
                for i in range(count):
                    symbol, offset = parts[p + 1 + 4 * i], parts[p + 2 + 4 * i]
                    if symbol == "~":  # instance hyponyms (~i) are names: left out
                        hyponyms.append(offset)
                self.synsets[parts[0]] = (lemmas, hyponyms)

    def offset(self, name):
        lemma, pos, sense = name.rsplit(".", 2)
        if pos != "n":
            raise SystemExit(f"only noun synsets grow: {name}")
        senses = self.index.get(lemma.lower())
        if not senses or int(sense) > len(senses):
            raise SystemExit(f"no synset {name}")
        return senses[int(sense) - 1]

    def rank(self, lemma, offset):
        senses = self.index.get(lemma.lower(), [])
        return senses.index(offset) + 1 if offset in senses else 99

    def tree(self, name, depth=None, skip=frozenset()):
        """Lemmas of the synset and its hyponyms, each only where the synset is one of the lemma's two most
        common senses (WordNet orders senses by use), so COPPER is no butterfly and PLUG no horse."""
        out, stack = [], [(self.offset(name), 0)]
        seen = set()
        while stack:
            offset, d = stack.pop()
            if offset in seen or offset in skip:
                continue
            seen.add(offset)
            lemmas, hyponyms = self.synsets[offset]
            out.extend(l for l in lemmas if self.rank(l, offset) <= MAX_SENSE)
            if depth is None or d < depth:
                stack.extend((h, d + 1) for h in hyponyms)
        return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--wordnet", default="/usr/share/wordnet")
    parser.add_argument("--scowl", default="/usr/share/dict/scowl")
    parser.add_argument("--lists", default="/tmp/wordsearch-lists",
                        help="where fetch_lists.sh unpacked the public offensive-word lists")
    parser.add_argument("--report", action="store_true")
    args = parser.parse_args()

    sizes, abbreviations = load_scowl(args.scowl)
    common = set(sizes)
    grown_entries = grow_blocklist(args.lists, common)
    print(f"blocklist.txt: {grown_entries} entries from the public lists")

    lemmas = load_lemmas(args.wordnet)

    blocked = Blocklist(os.path.join(LEVELS, "blocklist.txt"))
    uk = set(word_lines(os.path.join(LEVELS, "uk-spellings.txt")))
    obscure = set(word_lines(os.path.join(LEVELS, "obscure.txt")))
    unfit = set(word_lines(os.path.join(LEVELS, "not-answers.txt")))
    wordnet = WordNet(args.wordnet)

    def plain_common(w):
        return (MIN_LEN <= len(w) <= MAX_LEN and w in common and w not in abbreviations and w not in uk
                and w not in obscure and not blocked.blocks(w))

    # Extras: the plain common words. Up to size 20 all of them; the size-35 ones only when a dictionary
    # lists them as words or they are plural or verb forms of a listed word (so MOOR, EELS and HOED, not
    # WEER or SQUARER). The generator adds the theme words.
    def fair_extra(w):
        return sizes[w] <= 20 or w in lemmas or plain_forms_of(w, lemmas)

    extras = sorted(w for w in common if plain_common(w) and w not in unfit and fair_extra(w))

    themes, theme = [], None
    with open(os.path.join(LEVELS, "seeds.txt"), encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            m = re.fullmatch(r"\[(.+)\]", line)
            if m:
                theme = {"title": m.group(1), "grow": [], "near": [], "skip": [], "words": [], "drop": set()}
                themes.append(theme)
                continue
            verb, *rest = line.split()
            if theme is None or verb not in theme:
                raise SystemExit(f"seeds.txt: cannot read '{line}'")
            if verb == "drop":
                theme["drop"].update(rest)
            else:
                theme[verb].extend(rest)

    out = ["# Theme word lists of the level ladders, grown by tools/levelgen/grow_themes.py from seeds.txt:",
           "# do not edit by hand (change the seeds and run the script). A line \"[Title]\" starts a theme.",
           ""]
    totals = []
    for t in themes:
        skip = {wordnet.offset(s) for s in t["skip"]}
        grown = []
        for name in t["grow"]:
            grown += wordnet.tree(name, None, skip)
        for name in t["near"]:
            grown += wordnet.tree(name, 1, skip)
        kept, lost = [], []
        for lemma in grown + t["words"]:
            w = lemma.lower().replace("_", "").replace("-", "") if ("_" in lemma or "-" in lemma) else lemma
            if not re.fullmatch(r"[a-z]+", w):
                lost.append(lemma)
                continue
            if w in kept or w in t["drop"]:
                continue
            if plain_common(w) and w not in unfit and w != w[::-1]:
                kept.append(w)
            elif lemma in t["words"]:
                lost.append(lemma)
        kept.sort(key=lambda w: (len(w), w))
        totals.append((t["title"], len(kept)))
        out.append(f"[{t['title']}]")
        line = ""
        for w in kept:
            if len(line) + len(w) + 1 > 110:
                out.append(line.rstrip())
                line = ""
            line += w + " "
        if line:
            out.append(line.rstrip())
        out.append("")
        if args.report:
            print(f"[{t['title']}] {len(kept)}: {' '.join(kept)}")
            hand_lost = [w for w in lost if w in t["words"]]
            if hand_lost:
                print(f"  hand words left out: {' '.join(hand_lost)}")

    with open(os.path.join(LEVELS, "themes.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    with open(os.path.join(LEVELS, "words.txt"), "w", encoding="utf-8") as f:
        f.write("# Common words accepted as extras (scowl English and American up to size 35, filtered by\n")
        f.write("# uk-spellings.txt, obscure.txt, blocklist.txt and not-answers.txt; the size-35 ones only where WordNet lists\n# them or their base). Written by grow_themes.py.\n")
        line = ""
        for w in extras:
            if len(line) + len(w) + 1 > 110:
                f.write(line.rstrip() + "\n")
                line = ""
            line += w + " "
        f.write(line.rstrip() + "\n")
    small = [f"{title} ({n})" for title, n in totals if n < 30]
    print(f"{len(totals)} themes, {sum(n for _, n in totals)} theme words, {len(extras)} extra words")
    if small:
        print("themes under 30 words: " + ", ".join(small))
    return 0


if __name__ == "__main__":
    sys.exit(main())
