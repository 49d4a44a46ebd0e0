"""Two sittings with nelm: a look at every screen and a cleanup, then a check of what it remembers."""

from pyatspi import STATE_CHECKED, STATE_FOCUSED, STATE_SELECTED

from application import running, xdotool

# Each section's heading with real data, then in the demonstration where it differs.
SECTIONS = {
    "Inici": ("Com està el teu Mac?", "Un lloc per a cada cosa."),
    "Neteja": ("Revisa abans de retirar.", "Una neteja amb criteri."),
    "Espai": ("Una altra mirada al teu espai.",),
    "Aplicacions": ("Les teves eines, en ordre.",),
    "Rendiment": ("Tot al seu ritme.",),
    "Privacitat": ("Accés concret. Control teu.", "La teva privacitat, al centre."),
    "Historial": ("Cada pas, a la vista.",),
}
# A text that only that tab shows.
LIVE_TABS = {
    "Anàlisi": "Anàlisi i neteja",
    "Exclusions": "Exclusions persistents",
    "Permisos": "Privacitat i permisos",
    "Quant a": "El teu Mac, amb criteri.",
    "General": "Idioma",
}
DEMO_TABS = {
    "Neteja": "Categories de la simulació",
    "Exclusions": "Exclusions de mostra",
    "Permisos": "Cap permís de sistema sol·licitat",
    "Quant a": "Versió 0.1 · Fase 1",
    "General": "Idioma",
}
UNWANTED = {"còpia 100%41.txt": "an old copy", "<b>a&b.log": "an old log"}
KEPT = {"tesi.txt": "years of work"}


def contents(folder):
    return {file.name: file.read_text() for file in folder.iterdir()}


def visit_settings(nelm, tabs):
    nelm.keys("nelm", "ctrl+comma")
    for tab, text in tabs.items():
        nelm.press(tab, "page tab")
        nelm.find("label", text)


def visit_live_screens(nelm):
    for section, headings in SECTIONS.items():
        nelm.click(section)
        nelm.find("heading", headings[0])
    visit_settings(nelm, LIVE_TABS)
    nelm.click("Inici", "combo box")
    nelm.find("list", "", STATE_FOCUSED)
    xdotool("key", "Escape")  # Closes the list and leaves the window open.
    nelm.find("combo box", "Inici", STATE_FOCUSED)
    nelm.press("Fosc", "radio button")
    nelm.find("radio button", "Fosc", STATE_CHECKED)
    nelm.keys("Configuració", "Escape")


def visit_demonstration(nelm):
    nelm.press("Obre la demostració")
    nelm.find("push button", "Torna a les dades reals")
    for digit, (section, headings) in enumerate(SECTIONS.items(), start=1):
        nelm.keys("nelm", f"ctrl+{digit}")
        nelm.find("push button", section, STATE_SELECTED)
        nelm.find("heading", headings[-1])
    visit_settings(nelm, DEMO_TABS)
    nelm.keys("Configuració", "Escape")
    nelm.press("Torna a les dades reals")
    nelm.find("push button", "Obre la demostració")


def read_review(nelm, folder):
    """Each path of the plan is heard with its size, from the keyboard, and Tab leaves the list."""
    acceptance = "He revisat tots els elements i vull enviar-los a la Paperera"
    nelm.find("check box", acceptance, STATE_FOCUSED)
    xdotool("key", "shift+Tab")
    for name, text in sorted(UNWANTED.items(), key=lambda item: -len(item[1])):
        nelm.find("list item", f"{folder / name}, {len(text)} bytes", STATE_FOCUSED)
        xdotool("key", "Down")
    xdotool("key", "Tab")
    nelm.find("check box", acceptance, STATE_FOCUSED)


def clean_up(nelm, folder):
    nelm.press("Neteja")
    nelm.press("Tria una carpeta")
    nelm.choose_in_file_dialog(folder)
    nelm.scroll_down_from("Torna a analitzar")
    for name in UNWANTED:
        nelm.press(f"Selecciona {name}", "check box")
    nelm.press("Revisa la selecció")
    read_review(nelm, folder)
    nelm.press("He revisat tots els elements i vull enviar-los a la Paperera", "check box")
    nelm.press("Envia a la Paperera…")
    nelm.find("alert", "Confirma l’enviament real a la Paperera")
    assert contents(folder) == UNWANTED | KEPT, "a file moved before the confirmation"
    nelm.press("Envia els elements confirmats")


def read_history(nelm):
    nelm.press("Historial")
    for name in UNWANTED:
        nelm.find("label", name)


def log_out_during_a_dialog(nelm):
    nelm.press("Neteja")
    nelm.press("Tria una carpeta")
    nelm.find("text", "Directori:", STATE_FOCUSED)
    nelm.process.terminate()


def travel(program, home):
    folder = home / "Baixades"
    folder.mkdir()
    for name, text in (UNWANTED | KEPT).items():
        (folder / name).write_text(text)

    with running(program) as nelm:
        visit_live_screens(nelm)
        visit_demonstration(nelm)
        clean_up(nelm, folder)
        read_history(nelm)

    assert contents(folder) == KEPT, contents(folder)
    assert contents(home / ".local/share/Trash/files") == UNWANTED

    with running(program, end=log_out_during_a_dialog) as nelm:
        read_history(nelm)
        nelm.keys("nelm", "ctrl+comma")
        nelm.find("radio button", "Fosc", STATE_CHECKED)
        nelm.keys("Configuració", "Escape")
