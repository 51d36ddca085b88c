# Lays the dumped archive entries and the dialog pictures out on contact sheets, one per kind.
file(GLOB decks LIST_DIRECTORIES false ${CONTACT}/entries/*_AC.BMP)
foreach(ace ${decks})
  get_filename_component(name ${ace} NAME)
  string(REPLACE "_AC.BMP" "" folder ${name})
  file(GLOB faces ${CONTACT}/entries/${folder}_*.BMP)
  list(SORT faces)
  execute_process(COMMAND ${MONTAGE} -background "#1a6a30" -geometry +2+2 -tile 14x
    ${faces} ${CONTACT}/entries/${folder}_S_cardback.bmp ${CONTACT}/entries/${folder}_FrameBlue.bmp
    ${CONTACT}/deck_${folder}.png COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB fonts ${CONTACT}/entries/fntFonts_*.bmp)
execute_process(COMMAND ${MONTAGE} -background "#1a6a30" -geometry +4+4 -tile 1x ${fonts}
  ${CONTACT}/fonts.png COMMAND_ERROR_IS_FATAL ANY)
file(GLOB bitmaps ${CONTACT}/entries/Bitmaps_*)
file(GLOB pictures ${CONTACT}/pictures/*.png)
execute_process(COMMAND ${MONTAGE} -background "#808080" -geometry +4+4 -tile 4x ${bitmaps}
  ${pictures} ${CONTACT}/pictures.png COMMAND_ERROR_IS_FATAL ANY)
# And everything on one sheet.
file(GLOB sheets ${CONTACT}/deck_*.png)
execute_process(COMMAND ${CONVERT} -background "#1a6a30" ${sheets} ${CONTACT}/fonts.png
  ${CONTACT}/pictures.png -gravity west -append +repage ${CONTACT}/contact.png COMMAND_ERROR_IS_FATAL ANY)
